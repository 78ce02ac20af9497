<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL" sourcelanguage="en">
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
        <translation>Stap %1</translation>
    </message>
    <message>
        <source>No step continues from status %1: choose a new installation.</source>
        <extracomment>POS_102</extracomment>
        <translation>Geen enkele stap gaat verder vanaf status %1: kies een nieuwe installatie.</translation>
    </message>
    <message>
        <source>%1 (tried %2 times)</source>
        <extracomment>POS_103</extracomment>
        <translation>%1 (%2 keer geprobeerd)</translation>
    </message>
    <message>
        <source>Press &quot;%2&quot; to continue at &quot;%1&quot; once the cause is removed.</source>
        <extracomment>POS_104</extracomment>
        <translation>Klik op &quot;%2&quot; om verder te gaan bij &quot;%1&quot; zodra de oorzaak is weggenomen.</translation>
    </message>
    <message>
        <source>Installation log: %1</source>
        <extracomment>POS_105</extracomment>
        <translation>Installatielogboek: %1</translation>
    </message>
    <message>
        <source>Missing: %1</source>
        <extracomment>POS_106</extracomment>
        <translation>Ontbreekt: %1</translation>
    </message>
    <message>
        <source>its status report did not reach the central customer database</source>
        <extracomment>POS_107</extracomment>
        <translation>het statusbericht heeft de centrale klantendatabank niet bereikt</translation>
    </message>
    <message>
        <source>its failure report did not reach the central customer database</source>
        <extracomment>POS_108</extracomment>
        <translation>het foutbericht heeft de centrale klantendatabank niet bereikt</translation>
    </message>
    <message>
        <source>the work folder %1 could not be created</source>
        <extracomment>POS_109</extracomment>
        <translation>de werkmap %1 kon niet worden aangemaakt</translation>
    </message>
    <message>
        <source>%1 could not be downloaded</source>
        <extracomment>POS_110</extracomment>
        <translation>%1 kon niet worden gedownload</translation>
    </message>
    <message>
        <source>the FTP folder %1</source>
        <extracomment>POS_111</extracomment>
        <translation>de FTP-map %1</translation>
    </message>
    <message>
        <source>the template archive %1</source>
        <extracomment>POS_112</extracomment>
        <translation>het sjabloonarchief %1</translation>
    </message>
    <message>
        <source>the archive %1 could not be unpacked: %2</source>
        <extracomment>POS_113</extracomment>
        <translation>het archief %1 kon niet worden uitgepakt: %2</translation>
    </message>
    <message>
        <source>the archive %1 could not be unpacked into %2: %3</source>
        <extracomment>POS_114</extracomment>
        <translation>het archief %1 kon niet worden uitgepakt in %2: %3</translation>
    </message>
    <message>
        <source>the unpacked program folder %1 is missing</source>
        <extracomment>POS_115</extracomment>
        <translation>de uitgepakte programmamap %1 ontbreekt</translation>
    </message>
    <message>
        <source>the program files could not be copied into %1 (%2)</source>
        <extracomment>POS_116</extracomment>
        <translation>de programmabestanden konden niet naar %1 worden gekopieerd (%2)</translation>
    </message>
    <message>
        <source>the configuration file %1 could not be written</source>
        <extracomment>POS_117</extracomment>
        <translation>het configuratiebestand %1 kon niet worden geschreven</translation>
    </message>
    <message>
        <source>the closure counters could not be set on the shop's database</source>
        <extracomment>POS_118</extracomment>
        <translation>de afsluittellers konden niet worden ingesteld in de databank van de winkel</translation>
    </message>
    <message>
        <source>the local database could not be filled from the shop's database</source>
        <extracomment>POS_119</extracomment>
        <translation>de lokale databank kon niet worden gevuld vanuit de databank van de winkel</translation>
    </message>
    <message>
        <source>the shortcuts to %1 could not be created</source>
        <extracomment>POS_120</extracomment>
        <translation>de snelkoppelingen naar %1 konden niet worden aangemaakt</translation>
    </message>
    <message>
        <source>the ticket printer '%1' (port %2, driver %3) was refused by the print spooler</source>
        <extracomment>POS_121</extracomment>
        <translation>de ticketprinter '%1' (poort %2, stuurprogramma %3) werd door de afdrukspooler geweigerd</translation>
    </message>
    <message>
        <source>Press &quot;%1&quot; to start a new installation once the cause is removed.</source>
        <extracomment>POS_122</extracomment>
        <translation>Klik op &quot;%1&quot; om een nieuwe installatie te starten zodra de oorzaak is weggenomen.</translation>
    </message>
    <message>
        <source>Next continues the installation at &quot;%1&quot;.</source>
        <extracomment>POS_123</extracomment>
        <translation>Volgende zet de installatie verder bij &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Press &quot;%2&quot; to continue at &quot;%1&quot;.</source>
        <extracomment>POS_124</extracomment>
        <translation>Klik op &quot;%2&quot; om verder te gaan bij &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No station has the key %1.</source>
        <extracomment>POS_125</extracomment>
        <translation>Geen enkele kassa heeft de sleutel %1.</translation>
    </message>
    <message>
        <source>The FTP server %1 does not answer; check that it runs and can be reached.</source>
        <extracomment>POS_126</extracomment>
        <translation>De FTP-server %1 antwoordt niet; controleer of hij draait en bereikbaar is.</translation>
    </message>
    <message>
        <source>No FTP server answers: installing waits until one does; undoing needs none.</source>
        <extracomment>POS_127</extracomment>
        <translation>Geen enkele FTP-server antwoordt: installeren wacht tot er een antwoordt; ongedaan maken heeft er geen nodig.</translation>
    </message>
    <message>
        <source>There was a error found when starting Tillora:</source>
        <extracomment>POS_18</extracomment>
        <translation>Er is een fout opgetreden bij het starten van Tillora:</translation>
    </message>
    <message>
        <source>There was a error found when installing Tillora:</source>
        <extracomment>POS_19</extracomment>
        <translation>Er is een fout opgetreden bij de installatie van Tillora:</translation>
    </message>
    <message>
        <source>Installation Done!</source>
        <extracomment>POS_22</extracomment>
        <translation>Installatie voltooid!</translation>
    </message>
    <message>
        <source>Error</source>
        <extracomment>POS_23</extracomment>
        <translation>Fout</translation>
    </message>
    <message>
        <source>Info</source>
        <extracomment>POS_24</extracomment>
        <translation>Info</translation>
    </message>
    <message>
        <source>Firebird n'a pas été trouvé ou sa version est inférieure à 2.5.Veuillez installer une bonne version.</source>
        <extracomment>POS_25</extracomment>
        <translation>Firebird werd niet gevonden of de versie is ouder dan 2.5. Installeer een geschikte versie.</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>POS_47, and the error window's close button</extracomment>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Please Contact Helpdesk  Corvane !!!</source>
        <extracomment>the error window's helpdesk line</extracomment>
        <translation>Neem contact op met de helpdesk van Corvane !!!</translation>
    </message>
    <message>
        <source>Do you want to cancel the installation ?</source>
        <extracomment>Cancel during an installation</extracomment>
        <translation>Wilt u de installatie annuleren?</translation>
    </message>
</context>
</TS>
