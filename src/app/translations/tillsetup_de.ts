<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>tillsetup</name>
    <message>
        <source>%1 (status %2)</source>
        <extracomment>POS_100</extracomment>
        <translation>%1 (Status %2)</translation>
    </message>
    <message>
        <source>Step %1</source>
        <extracomment>POS_101</extracomment>
        <translation>Schritt %1</translation>
    </message>
    <message>
        <source>No step continues from status %1: choose a new installation.</source>
        <extracomment>POS_102</extracomment>
        <translation>Kein Schritt setzt bei Status %1 fort: Wählen Sie eine neue Installation.</translation>
    </message>
    <message>
        <source>%1 (tried %2 times)</source>
        <extracomment>POS_103</extracomment>
        <translation>%1 (%2 Versuche)</translation>
    </message>
    <message>
        <source>Press &quot;%2&quot; to continue at &quot;%1&quot; once the cause is removed.</source>
        <extracomment>POS_104</extracomment>
        <translation>Klicken Sie auf „%2“, um bei „%1“ fortzufahren, sobald die Ursache behoben ist.</translation>
    </message>
    <message>
        <source>Installation log: %1</source>
        <extracomment>POS_105</extracomment>
        <translation>Installationsprotokoll: %1</translation>
    </message>
    <message>
        <source>Missing: %1</source>
        <extracomment>POS_106</extracomment>
        <translation>Fehlt: %1</translation>
    </message>
    <message>
        <source>its status report did not reach the central customer database</source>
        <extracomment>POS_107</extracomment>
        <translation>die Statusmeldung hat die zentrale Kundendatenbank nicht erreicht</translation>
    </message>
    <message>
        <source>its failure report did not reach the central customer database</source>
        <extracomment>POS_108</extracomment>
        <translation>die Fehlermeldung hat die zentrale Kundendatenbank nicht erreicht</translation>
    </message>
    <message>
        <source>the work folder %1 could not be created</source>
        <extracomment>POS_109</extracomment>
        <translation>der Arbeitsordner %1 konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>%1 could not be downloaded</source>
        <extracomment>POS_110</extracomment>
        <translation>%1 konnte nicht heruntergeladen werden</translation>
    </message>
    <message>
        <source>the FTP folder %1</source>
        <extracomment>POS_111</extracomment>
        <translation>der FTP-Ordner %1</translation>
    </message>
    <message>
        <source>the template archive %1</source>
        <extracomment>POS_112</extracomment>
        <translation>das Vorlagenarchiv %1</translation>
    </message>
    <message>
        <source>the archive %1 could not be unpacked: %2</source>
        <extracomment>POS_113</extracomment>
        <translation>das Archiv %1 konnte nicht entpackt werden: %2</translation>
    </message>
    <message>
        <source>the archive %1 could not be unpacked into %2: %3</source>
        <extracomment>POS_114</extracomment>
        <translation>das Archiv %1 konnte nicht nach %2 entpackt werden: %3</translation>
    </message>
    <message>
        <source>the unpacked program folder %1 is missing</source>
        <extracomment>POS_115</extracomment>
        <translation>der entpackte Programmordner %1 fehlt</translation>
    </message>
    <message>
        <source>the program files could not be copied into %1 (%2)</source>
        <extracomment>POS_116</extracomment>
        <translation>die Programmdateien konnten nicht nach %1 kopiert werden (%2)</translation>
    </message>
    <message>
        <source>the configuration file %1 could not be written</source>
        <extracomment>POS_117</extracomment>
        <translation>die Konfigurationsdatei %1 konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the closure counters could not be set on the shop's database</source>
        <extracomment>POS_118</extracomment>
        <translation>die Abschlusszähler konnten in der Datenbank des Geschäfts nicht gesetzt werden</translation>
    </message>
    <message>
        <source>the local database could not be filled from the shop's database</source>
        <extracomment>POS_119</extracomment>
        <translation>die lokale Datenbank konnte nicht aus der Datenbank des Geschäfts gefüllt werden</translation>
    </message>
    <message>
        <source>the shortcuts to %1 could not be created</source>
        <extracomment>POS_120</extracomment>
        <translation>die Verknüpfungen zu %1 konnten nicht angelegt werden</translation>
    </message>
    <message>
        <source>the ticket printer '%1' (port %2, driver %3) was refused by the print spooler</source>
        <extracomment>POS_121</extracomment>
        <translation>der Bondrucker '%1' (Anschluss %2, Treiber %3) wurde von der Druckwarteschlange abgelehnt</translation>
    </message>
    <message>
        <source>Press &quot;%1&quot; to start a new installation once the cause is removed.</source>
        <extracomment>POS_122</extracomment>
        <translation>Klicken Sie auf „%1“, um eine neue Installation zu starten, sobald die Ursache behoben ist.</translation>
    </message>
    <message>
        <source>Next continues the installation at &quot;%1&quot;.</source>
        <extracomment>POS_123</extracomment>
        <translation>Weiter setzt die Installation bei „%1“ fort.</translation>
    </message>
    <message>
        <source>Press &quot;%2&quot; to continue at &quot;%1&quot;.</source>
        <extracomment>POS_124</extracomment>
        <translation>Klicken Sie auf „%2“, um bei „%1“ fortzufahren.</translation>
    </message>
    <message>
        <source>No station has the key %1.</source>
        <extracomment>POS_125</extracomment>
        <translation>Keine Kasse hat den Schlüssel %1.</translation>
    </message>
    <message>
        <source>The FTP server %1 does not answer; check that it runs and can be reached.</source>
        <extracomment>POS_126</extracomment>
        <translation>Der FTP-Server %1 antwortet nicht; prüfen Sie, ob er läuft und erreichbar ist.</translation>
    </message>
    <message>
        <source>No FTP server answers: installing waits until one does; undoing needs none.</source>
        <extracomment>POS_127</extracomment>
        <translation>Kein FTP-Server antwortet: die Installation wartet, bis einer antwortet; das Rückgängigmachen braucht keinen.</translation>
    </message>
    <message>
        <source>There was a error found when starting Tillora:</source>
        <extracomment>POS_18</extracomment>
        <translation>Beim Start von Tillora ist ein Fehler aufgetreten:</translation>
    </message>
    <message>
        <source>There was a error found when installing Tillora:</source>
        <extracomment>POS_19</extracomment>
        <translation>Bei der Installation von Tillora ist ein Fehler aufgetreten:</translation>
    </message>
    <message>
        <source>Installation Done!</source>
        <extracomment>POS_22</extracomment>
        <translation>Installation abgeschlossen!</translation>
    </message>
    <message>
        <source>Error</source>
        <extracomment>POS_23</extracomment>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Info</source>
        <extracomment>POS_24</extracomment>
        <translation>Info</translation>
    </message>
    <message>
        <source>Firebird n'a pas été trouvé ou sa version est inférieure à 2.5.Veuillez installer une bonne version.</source>
        <extracomment>POS_25</extracomment>
        <translation>Firebird wurde nicht gefunden oder seine Version ist älter als 2.5. Bitte installieren Sie eine passende Version.</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>POS_47, and the error window's close button</extracomment>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Please Contact Helpdesk  Corvane !!!</source>
        <extracomment>the error window's helpdesk line</extracomment>
        <translation>Bitte wenden Sie sich an den Corvane-Helpdesk !!!</translation>
    </message>
    <message>
        <source>Do you want to cancel the installation ?</source>
        <extracomment>Cancel during an installation</extracomment>
        <translation>Möchten Sie die Installation abbrechen?</translation>
    </message>
</context>
</TS>
