<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>tillsetup</name>
    <message>
        <source>%1 (status %2)</source>
        <extracomment>POS_100</extracomment>
        <translation>%1 (statut %2)</translation>
    </message>
    <message>
        <source>Step %1</source>
        <extracomment>POS_101</extracomment>
        <translation>Étape %1</translation>
    </message>
    <message>
        <source>No step continues from status %1: choose a new installation.</source>
        <extracomment>POS_102</extracomment>
        <translation>Aucune étape ne reprend au statut %1 : choisissez une nouvelle installation.</translation>
    </message>
    <message>
        <source>%1 (tried %2 times)</source>
        <extracomment>POS_103</extracomment>
        <translation>%1 (%2 essais)</translation>
    </message>
    <message>
        <source>Press &quot;%2&quot; to continue at &quot;%1&quot; once the cause is removed.</source>
        <extracomment>POS_104</extracomment>
        <translation>Corrigez la cause puis cliquez sur « %2 » pour reprendre à « %1 ».</translation>
    </message>
    <message>
        <source>Installation log: %1</source>
        <extracomment>POS_105</extracomment>
        <translation>Journal d'installation : %1</translation>
    </message>
    <message>
        <source>Missing: %1</source>
        <extracomment>POS_106</extracomment>
        <translation>Manquant : %1</translation>
    </message>
    <message>
        <source>its status report did not reach the central customer database</source>
        <extracomment>POS_107</extracomment>
        <translation>son statut n'a pas atteint la base clients centrale</translation>
    </message>
    <message>
        <source>its failure report did not reach the central customer database</source>
        <extracomment>POS_108</extracomment>
        <translation>son échec n'a pas atteint la base clients centrale</translation>
    </message>
    <message>
        <source>the work folder %1 could not be created</source>
        <extracomment>POS_109</extracomment>
        <translation>le dossier de travail %1 n'a pas pu être créé</translation>
    </message>
    <message>
        <source>%1 could not be downloaded</source>
        <extracomment>POS_110</extracomment>
        <translation>%1 n'a pas pu être téléchargé</translation>
    </message>
    <message>
        <source>the FTP folder %1</source>
        <extracomment>POS_111</extracomment>
        <translation>le dossier FTP %1</translation>
    </message>
    <message>
        <source>the template archive %1</source>
        <extracomment>POS_112</extracomment>
        <translation>l'archive de modèle %1</translation>
    </message>
    <message>
        <source>the archive %1 could not be unpacked: %2</source>
        <extracomment>POS_113</extracomment>
        <translation>l'archive %1 n'a pas pu être décompressée : %2</translation>
    </message>
    <message>
        <source>the archive %1 could not be unpacked into %2: %3</source>
        <extracomment>POS_114</extracomment>
        <translation>l'archive %1 n'a pas pu être décompressée dans %2 : %3</translation>
    </message>
    <message>
        <source>the unpacked program folder %1 is missing</source>
        <extracomment>POS_115</extracomment>
        <translation>le dossier du programme décompressé %1 manque</translation>
    </message>
    <message>
        <source>the program files could not be copied into %1 (%2)</source>
        <extracomment>POS_116</extracomment>
        <translation>les fichiers du programme n'ont pas pu être copiés dans %1 (%2)</translation>
    </message>
    <message>
        <source>the configuration file %1 could not be written</source>
        <extracomment>POS_117</extracomment>
        <translation>le fichier de configuration %1 n'a pas pu être écrit</translation>
    </message>
    <message>
        <source>the closure counters could not be set on the shop's database</source>
        <extracomment>POS_118</extracomment>
        <translation>les compteurs de clôture n'ont pas pu être fixés sur la base du magasin</translation>
    </message>
    <message>
        <source>the local database could not be filled from the shop's database</source>
        <extracomment>POS_119</extracomment>
        <translation>la base locale n'a pas pu être remplie depuis la base du magasin</translation>
    </message>
    <message>
        <source>the shortcuts to %1 could not be created</source>
        <extracomment>POS_120</extracomment>
        <translation>les raccourcis vers %1 n'ont pas pu être créés</translation>
    </message>
    <message>
        <source>the ticket printer '%1' (port %2, driver %3) was refused by the print spooler</source>
        <extracomment>POS_121</extracomment>
        <translation>l'imprimante de tickets '%1' (port %2, pilote %3) a été refusée par le spouleur d'impression</translation>
    </message>
    <message>
        <source>Press &quot;%1&quot; to start a new installation once the cause is removed.</source>
        <extracomment>POS_122</extracomment>
        <translation>Corrigez la cause puis cliquez sur « %1 » pour une nouvelle installation.</translation>
    </message>
    <message>
        <source>Next continues the installation at &quot;%1&quot;.</source>
        <extracomment>POS_123</extracomment>
        <translation>Suivant reprend l'installation à « %1 ».</translation>
    </message>
    <message>
        <source>Press &quot;%2&quot; to continue at &quot;%1&quot;.</source>
        <extracomment>POS_124</extracomment>
        <translation>Cliquez sur « %2 » pour reprendre à « %1 ».</translation>
    </message>
    <message>
        <source>No station has the key %1.</source>
        <extracomment>POS_125</extracomment>
        <translation>Aucune caisse n'a la clé %1.</translation>
    </message>
    <message>
        <source>The FTP server %1 does not answer; check that it runs and can be reached.</source>
        <extracomment>POS_126</extracomment>
        <translation>Le serveur FTP %1 ne répond pas ; vérifiez qu'il fonctionne et qu'il est joignable.</translation>
    </message>
    <message>
        <source>No FTP server answers: installing waits until one does; undoing needs none.</source>
        <extracomment>POS_127</extracomment>
        <translation>Aucun serveur FTP ne répond : l'installation attend qu'il réponde ; l'annulation n'en a pas besoin.</translation>
    </message>
    <message>
        <source>There was a error found when starting Tillora:</source>
        <extracomment>POS_18</extracomment>
        <translation>Une erreur est survenue au démarrage de Tillora :</translation>
    </message>
    <message>
        <source>There was a error found when installing Tillora:</source>
        <extracomment>POS_19</extracomment>
        <translation>Une erreur est survenue pendant l'installation de Tillora :</translation>
    </message>
    <message>
        <source>Installation Done!</source>
        <extracomment>POS_22</extracomment>
        <translation>Installation terminée !</translation>
    </message>
    <message>
        <source>Error</source>
        <extracomment>POS_23</extracomment>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Info</source>
        <extracomment>POS_24</extracomment>
        <translation>Information</translation>
    </message>
    <message>
        <source>Firebird n'a pas été trouvé ou sa version est inférieure à 2.5.Veuillez installer une bonne version.</source>
        <extracomment>POS_25</extracomment>
        <translation>Firebird n'a pas été trouvé ou sa version est inférieure à 2.5. Veuillez installer une bonne version.</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>POS_47, and the error window's close button</extracomment>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Please Contact Helpdesk  Corvane !!!</source>
        <extracomment>the error window's helpdesk line</extracomment>
        <translation>Veuillez contacter le helpdesk Corvane !!!</translation>
    </message>
    <message>
        <source>Do you want to cancel the installation ?</source>
        <extracomment>Cancel during an installation</extracomment>
        <translation>Voulez-vous annuler l'installation ?</translation>
    </message>
</context>
</TS>
