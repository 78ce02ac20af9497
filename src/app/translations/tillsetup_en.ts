<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="en">
<context>
    <name>tillsetup</name>
    <message>
        <source>%1 (status %2)</source>
        <extracomment>POS_100</extracomment>
        <translation>%1 (status %2)</translation>
    </message>
    <message>
        <source>Step %1</source>
        <extracomment>POS_101</extracomment>
        <translation>Step %1</translation>
    </message>
    <message>
        <source>No step continues from status %1: choose a new installation.</source>
        <extracomment>POS_102</extracomment>
        <translation>No step continues from status %1: choose a new installation.</translation>
    </message>
    <message>
        <source>%1 (tried %2 times)</source>
        <extracomment>POS_103</extracomment>
        <translation>%1 (tried %2 times)</translation>
    </message>
    <message>
        <source>Press &quot;%2&quot; to continue at &quot;%1&quot; once the cause is removed.</source>
        <extracomment>POS_104</extracomment>
        <translation>Press &quot;%2&quot; to continue at &quot;%1&quot; once the cause is removed.</translation>
    </message>
    <message>
        <source>Installation log: %1</source>
        <extracomment>POS_105</extracomment>
        <translation>Installation log: %1</translation>
    </message>
    <message>
        <source>Missing: %1</source>
        <extracomment>POS_106</extracomment>
        <translation>Missing: %1</translation>
    </message>
    <message>
        <source>its status report did not reach the central customer database</source>
        <extracomment>POS_107</extracomment>
        <translation>its status report did not reach the central customer database</translation>
    </message>
    <message>
        <source>its failure report did not reach the central customer database</source>
        <extracomment>POS_108</extracomment>
        <translation>its failure report did not reach the central customer database</translation>
    </message>
    <message>
        <source>the work folder %1 could not be created</source>
        <extracomment>POS_109</extracomment>
        <translation>the work folder %1 could not be created</translation>
    </message>
    <message>
        <source>%1 could not be downloaded</source>
        <extracomment>POS_110</extracomment>
        <translation>%1 could not be downloaded</translation>
    </message>
    <message>
        <source>the FTP folder %1</source>
        <extracomment>POS_111</extracomment>
        <translation>the FTP folder %1</translation>
    </message>
    <message>
        <source>the template archive %1</source>
        <extracomment>POS_112</extracomment>
        <translation>the template archive %1</translation>
    </message>
    <message>
        <source>the archive %1 could not be unpacked: %2</source>
        <extracomment>POS_113</extracomment>
        <translation>the archive %1 could not be unpacked: %2</translation>
    </message>
    <message>
        <source>the archive %1 could not be unpacked into %2: %3</source>
        <extracomment>POS_114</extracomment>
        <translation>the archive %1 could not be unpacked into %2: %3</translation>
    </message>
    <message>
        <source>the unpacked program folder %1 is missing</source>
        <extracomment>POS_115</extracomment>
        <translation>the unpacked program folder %1 is missing</translation>
    </message>
    <message>
        <source>the program files could not be copied into %1 (%2)</source>
        <extracomment>POS_116</extracomment>
        <translation>the program files could not be copied into %1 (%2)</translation>
    </message>
    <message>
        <source>the configuration file %1 could not be written</source>
        <extracomment>POS_117</extracomment>
        <translation>the configuration file %1 could not be written</translation>
    </message>
    <message>
        <source>the closure counters could not be set on the shop's database</source>
        <extracomment>POS_118</extracomment>
        <translation>the closure counters could not be set on the shop's database</translation>
    </message>
    <message>
        <source>the local database could not be filled from the shop's database</source>
        <extracomment>POS_119</extracomment>
        <translation>the local database could not be filled from the shop's database</translation>
    </message>
    <message>
        <source>the shortcuts to %1 could not be created</source>
        <extracomment>POS_120</extracomment>
        <translation>the shortcuts to %1 could not be created</translation>
    </message>
    <message>
        <source>the ticket printer '%1' (port %2, driver %3) was refused by the print spooler</source>
        <extracomment>POS_121</extracomment>
        <translation>the ticket printer '%1' (port %2, driver %3) was refused by the print spooler</translation>
    </message>
    <message>
        <source>Press &quot;%1&quot; to start a new installation once the cause is removed.</source>
        <extracomment>POS_122</extracomment>
        <translation>Press &quot;%1&quot; to start a new installation once the cause is removed.</translation>
    </message>
    <message>
        <source>Next continues the installation at &quot;%1&quot;.</source>
        <extracomment>POS_123</extracomment>
        <translation>Next continues the installation at &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Press &quot;%2&quot; to continue at &quot;%1&quot;.</source>
        <extracomment>POS_124</extracomment>
        <translation>Press &quot;%2&quot; to continue at &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No station has the key %1.</source>
        <extracomment>POS_125</extracomment>
        <translation>No station has the key %1.</translation>
    </message>
    <message>
        <source>The FTP server %1 does not answer; check that it runs and can be reached.</source>
        <extracomment>POS_126</extracomment>
        <translation>The FTP server %1 does not answer; check that it runs and can be reached.</translation>
    </message>
    <message>
        <source>No FTP server answers: installing waits until one does; undoing needs none.</source>
        <extracomment>POS_127</extracomment>
        <translation>No FTP server answers: installing waits until one does; undoing needs none.</translation>
    </message>
    <message>
        <source>There was a error found when starting Tillora:</source>
        <extracomment>POS_18</extracomment>
        <translation>There was a error found when starting Tillora:</translation>
    </message>
    <message>
        <source>There was a error found when installing Tillora:</source>
        <extracomment>POS_19</extracomment>
        <translation>There was a error found when installing Tillora:</translation>
    </message>
    <message>
        <source>Installation Done!</source>
        <extracomment>POS_22</extracomment>
        <translation>Installation Done!</translation>
    </message>
    <message>
        <source>Error</source>
        <extracomment>POS_23</extracomment>
        <translation>Error</translation>
    </message>
    <message>
        <source>Info</source>
        <extracomment>POS_24</extracomment>
        <translation>Info</translation>
    </message>
    <message>
        <source>Firebird n'a pas été trouvé ou sa version est inférieure à 2.5.Veuillez installer une bonne version.</source>
        <extracomment>POS_25</extracomment>
        <translation>Firebird was not found or its version is older than 2.5. Please install a suitable version.</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>POS_47, and the error window's close button</extracomment>
        <translation>Close</translation>
    </message>
    <message>
        <source>Please Contact Helpdesk  Corvane !!!</source>
        <extracomment>the error window's helpdesk line</extracomment>
        <translation>Please Contact Helpdesk  Corvane !!!</translation>
    </message>
    <message>
        <source>Do you want to cancel the installation ?</source>
        <extracomment>Cancel during an installation</extracomment>
        <translation>Do you want to cancel the installation ?</translation>
    </message>
</context>
</TS>
