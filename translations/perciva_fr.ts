<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Execution</name>
    <message>
        <source>&quot;%1&quot; is not a job file saved by SAVE: %2.

The machine takes every line it is sent as a command. Send it all the same?</source>
        <translation>« %1 » n&apos;est pas un fichier de travail enregistré par SAUVER : %2.

La machine prend chaque ligne reçue pour un ordre. L&apos;envoyer quand même ?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a plate from the Windows edition, not a job: nothing was sent.

The machine needs a job. To make one, LOAD this file, then SAVE: EXECUTE the file that SAVE writes.</source>
        <translation>« %1 » est une plaque de l&apos;édition Windows, pas un travail : rien n&apos;a été envoyé.

La machine a besoin d&apos;un travail. Pour en faire un : OUVRIR ce fichier, puis SAUVER ; EXÉCUTER ensuite le fichier que SAUVER écrit.</translation>
    </message>
    <message>
        <source>Nothing sent: %1 is a plate from the Windows edition. LOAD it, then SAVE, and EXECUTE the saved job</source>
        <translation>Rien n&apos;est envoyé : %1 est une plaque de l&apos;édition Windows. Ouvrez-la avec OUVRIR, puis SAUVER, et EXÉCUTER le travail enregistré</translation>
    </message>
</context>
<context>
    <name>JobFiles</name>
    <message>
        <source>Imported %1 from the Windows edition: no hole was open in it</source>
        <translation>%1 est repris de l&apos;édition Windows : aucun trou n&apos;y était ouvert</translation>
    </message>
    <message>
        <source>Imported %1 from the Windows edition: 1 hole. SAVE makes the job for the machine</source>
        <translation>%1 est repris de l&apos;édition Windows : 1 trou. SAUVER fait le travail pour la machine</translation>
    </message>
    <message>
        <source>Imported %1 from the Windows edition: 2 holes. SAVE makes the job for the machine</source>
        <translation>%1 est repris de l&apos;édition Windows : 2 trous. SAUVER fait le travail pour la machine</translation>
    </message>
    <message>
        <source>Loaded %1, but it is not a job saved by SAVE: %2</source>
        <translation>Ouvert : %1, mais ce n&apos;est pas un travail enregistré par SAUVER : %2</translation>
    </message>
</context>
<context>
    <name>JobWords</name>
    <message>
        <source>the file is empty</source>
        <translation>le fichier est vide</translation>
    </message>
    <message>
        <source>it has one line, where a job has 42 (44 with a circle)</source>
        <translation>il a une ligne, alors qu&apos;un travail en a 42 (44 avec un cercle)</translation>
    </message>
    <message>
        <source>it has %1 lines, where a job has 42 (44 with a circle)</source>
        <translation>il a %1 lignes, alors qu&apos;un travail en a 42 (44 avec un cercle)</translation>
    </message>
    <message>
        <source>it goes on after the end mark &quot;...&quot; that closes a job</source>
        <translation>il continue après la marque de fin « ... » qui ferme un travail</translation>
    </message>
    <message>
        <source>line %1 holds %2 where a job has a number</source>
        <translation>la ligne %1 contient %2 là où un travail a un nombre</translation>
    </message>
    <message>
        <source>line %1 holds %2 where a job has &quot;%3&quot;</source>
        <translation>la ligne %1 contient %2 là où un travail a « %3 »</translation>
    </message>
    <message>
        <source>line %1 holds %2, which does not agree with the lines SAVE wrote before it: the file was changed after it was saved</source>
        <translation>la ligne %1 contient %2, qui ne va pas avec les lignes que SAUVER a écrites avant : le fichier a été changé après l&apos;enregistrement</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Paste</source>
        <translation>Co&amp;ller</translation>
    </message>
</context>
<context>
    <name>SchoolSettings</name>
    <message>
        <source>device &quot;%1&quot; is neither a full path nor &quot;virtual&quot;, %2 used</source>
        <translation>l&apos;appareil « %1 » n&apos;est ni un chemin complet ni « virtual », %2 est utilisé</translation>
    </message>
    <message>
        <source>folder &quot;%1&quot; is no folder, the working folder used</source>
        <translation>le dossier « %1 » n&apos;est pas un dossier, le dossier de travail est utilisé</translation>
    </message>
    <message>
        <source>language &quot;%1&quot; is not en or fr, the desktop&apos;s used</source>
        <translation>la langue « %1 » n&apos;est ni en ni fr, celle du bureau est utilisée</translation>
    </message>
    <message>
        <source>[school] has no key &quot;%1&quot; (device, folder, language), ignored</source>
        <translation>[school] n&apos;a pas de clé « %1 » (device, folder, language), ignorée</translation>
    </message>
    <message>
        <source>School settings: %1 could not be read, the defaults used</source>
        <translation>Réglages de l&apos;école : %1 n&apos;a pas pu être lu, les valeurs par défaut sont utilisées</translation>
    </message>
    <message>
        <source>School settings: %1</source>
        <translation>Réglages de l&apos;école : %1</translation>
    </message>
</context>
<context>
    <name>perciva</name>
    <message>
        <source>%1 is not a whole number</source>
        <translation>%1 n&apos;est pas un nombre entier</translation>
    </message>
    <message>
        <source>%1 is empty: a whole number of millimetres is wanted</source>
        <translation>%1 est vide : il faut un nombre entier de millimètres</translation>
    </message>
    <message>
        <source>%1: %2 is not a whole number of millimetres</source>
        <translation>%1 : %2 n&apos;est pas un nombre entier de millimètres</translation>
    </message>
    <message>
        <source>%1 is empty</source>
        <translation>%1 est vide</translation>
    </message>
    <message>
        <source>%1 %2 is not a whole number</source>
        <translation>%1 %2 n&apos;est pas un nombre entier</translation>
    </message>
    <message>
        <source>(%1 characters)</source>
        <translation>(%1 caractères)</translation>
    </message>
</context>
<context>
    <name>perciva::PortSettingsDialog</name>
    <message>
        <source>Serial port settings</source>
        <translation>Réglages du port série</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>&amp;Appareil</translation>
    </message>
    <message>
        <source>The serial device of the machine: type its path, or choose a USB adapter (listed first), a built-in port, or the virtual machine, which starts the machine simulator in a window of its own</source>
        <translation>L&apos;appareil série de la machine : tapez son chemin, ou choisissez un adaptateur USB (en tête de liste), un port de l&apos;ordinateur, ou la machine virtuelle, qui lance le simulateur de la machine dans sa propre fenêtre</translation>
    </message>
    <message>
        <source>&amp;Baud rate</source>
        <translation>&amp;Vitesse (bauds)</translation>
    </message>
    <message>
        <source>Speed of the line in bits per second; the machine uses 115200</source>
        <translation>Vitesse de la ligne en bits par seconde ; la machine utilise 115200</translation>
    </message>
    <message>
        <source>Da&amp;ta bits</source>
        <translation>Bits de &amp;données</translation>
    </message>
    <message>
        <source>Data bits in each character; the machine uses 8</source>
        <translation>Bits de données dans chaque caractère ; la machine en utilise 8</translation>
    </message>
    <message>
        <source>&amp;Stop bits</source>
        <translation>Bits d&apos;a&amp;rrêt</translation>
    </message>
    <message>
        <source>Stop bits after each character; the machine uses 1</source>
        <translation>Bits d&apos;arrêt après chaque caractère ; la machine en utilise 1</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Paire</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Impaire</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Marque</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espace</translation>
    </message>
    <message>
        <source>&amp;Parity</source>
        <translation>&amp;Parité</translation>
    </message>
    <message>
        <source>Parity bit of each character; the machine uses none</source>
        <translation>Bit de parité de chaque caractère ; la machine n&apos;en utilise pas</translation>
    </message>
    <message>
        <source>Hardware (RTS/CTS)</source>
        <translation>Matériel (RTS/CTS)</translation>
    </message>
    <message>
        <source>Software (XON/XOFF)</source>
        <translation>Logiciel (XON/XOFF)</translation>
    </message>
    <message>
        <source>&amp;Flow control</source>
        <translation>&amp;Contrôle de flux</translation>
    </message>
    <message>
        <source>How the machine stops the line while it cannot take more; the machine uses hardware (RTS/CTS)</source>
        <translation>Comment la machine arrête la ligne quand elle ne peut plus rien prendre ; la machine utilise le matériel (RTS/CTS)</translation>
    </message>
    <message>
        <source>Virtual machine (simulator window)</source>
        <translation>Machine virtuelle (fenêtre du simulateur)</translation>
    </message>
</context>
<context>
    <name>perciva::QtDialogs</name>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abandonner</translation>
    </message>
</context>
<context>
    <name>perciva::TFrame2</name>
    <message>
        <source>Note: This pick will works only for the circular hole</source>
        <translation>Remarque : ce pointage ne vaut que pour le trou rond</translation>
    </message>
    <message>
        <source>Hole 1 opened</source>
        <translation>Trou 1 ouvert</translation>
    </message>
    <message>
        <source>Hole 2 opened</source>
        <translation>Trou 2 ouvert</translation>
    </message>
    <message>
        <source>Nothing to fit: no hole is open</source>
        <translation>Rien à placer : aucun trou n&apos;est ouvert</translation>
    </message>
    <message>
        <source>1 hole fitted</source>
        <translation>1 trou placé</translation>
    </message>
    <message>
        <source>2 holes fitted</source>
        <translation>2 trous placés</translation>
    </message>
    <message>
        <source>The circle fitted</source>
        <translation>Le cercle est placé</translation>
    </message>
    <message>
        <source>1 hole and the circle fitted</source>
        <translation>1 trou et le cercle placés</translation>
    </message>
    <message>
        <source>2 holes and the circle fitted</source>
        <translation>2 trous et le cercle placés</translation>
    </message>
    <message>
        <source>Hole 2 closed</source>
        <translation>Trou 2 fermé</translation>
    </message>
    <message>
        <source>Hole 1 closed</source>
        <translation>Trou 1 fermé</translation>
    </message>
    <message>
        <source>New job: every value 0, the work area the whole plate</source>
        <translation>Nouveau travail : toutes les valeurs à 0, la zone de travail sur toute la plaque</translation>
    </message>
    <message>
        <source>Pick point %1, %2 mm</source>
        <translation>Point visé %1, %2 mm</translation>
    </message>
    <message>
        <source>Now you can pick 2 points on the area</source>
        <translation>Vous pouvez maintenant cliquer 2 points sur la zone</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Profondeur</translation>
    </message>
    <message>
        <source>Depth of the hole :</source>
        <translation>Profondeur du trou :</translation>
    </message>
    <message>
        <source>Note: This pick will works only for the second hole</source>
        <translation>Remarque : ce pointage ne vaut que pour le deuxième trou</translation>
    </message>
    <message>
        <source>Note: This pick will works only for the first hole</source>
        <translation>Remarque : ce pointage ne vaut que pour le premier trou</translation>
    </message>
    <message>
        <source>X (mm)</source>
        <translation>X (mm)</translation>
    </message>
    <message>
        <source>Y (mm)</source>
        <translation>Y (mm)</translation>
    </message>
    <message>
        <source>Z (mm)</source>
        <translation>Z (mm)</translation>
    </message>
    <message>
        <source>X2 (mm)</source>
        <translation>X2 (mm)</translation>
    </message>
    <message>
        <source>Y2 (mm)</source>
        <translation>Y2 (mm)</translation>
    </message>
    <message>
        <source>No user guide was found beside the program</source>
        <translation>Aucun guide de l&apos;utilisateur n&apos;a été trouvé à côté du programme</translation>
    </message>
    <message>
        <source>the user guide</source>
        <translation>le guide de l&apos;utilisateur</translation>
    </message>
    <message>
        <source>the program&apos;s web page</source>
        <translation>la page web du programme</translation>
    </message>
    <message>
        <source>Opening %1: %2</source>
        <translation>Ouverture de %1 : %2</translation>
    </message>
    <message>
        <source>No web browser opened %1: it lies at %2</source>
        <translation>Aucun navigateur web n&apos;a ouvert %1 : il se trouve ici : %2</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Chose a filename for the file :</source>
        <translation>Choisissez un nom pour le fichier :</translation>
    </message>
    <message>
        <source>: press OK to fit it</source>
        <translation> : appuyez sur OK pour le placer</translation>
    </message>
    <message>
        <source>: press OK to fit them</source>
        <translation> : appuyez sur OK pour les placer</translation>
    </message>
    <message>
        <source>Nothing saved: no folder chosen</source>
        <translation>Rien n&apos;est enregistré : aucun dossier choisi</translation>
    </message>
    <message>
        <source>Saved %1 (replaced the file that was there)</source>
        <translation>Enregistré dans %1 (le fichier qui était là est remplacé)</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Enregistré dans %1</translation>
    </message>
    <message>
        <source>Nothing loaded: no file chosen</source>
        <translation>Rien n&apos;est ouvert : aucun fichier choisi</translation>
    </message>
    <message>
        <source>line %1 of %2: </source>
        <translation>ligne %1 de %2 : </translation>
    </message>
    <message>
        <source>Loaded %1</source>
        <translation>Ouvert : %1</translation>
    </message>
    <message>
        <source>Loaded %1: not a whole job file, its text is in the loaded lines</source>
        <translation>Ouvert : %1 : ce n&apos;est pas un fichier de travail complet, son texte est dans les lignes ouvertes</translation>
    </message>
    <message>
        <source>Loaded %1: not a whole job file</source>
        <translation>Ouvert : %1 : ce n&apos;est pas un fichier de travail complet</translation>
    </message>
    <message>
        <source>Send it?</source>
        <translation>L&apos;envoyer ?</translation>
    </message>
    <message>
        <source>Send it</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>INIT</source>
        <translation>DÉBUT</translation>
    </message>
    <message>
        <source>SLICER</source>
        <translation>DÉCOUPE</translation>
    </message>
    <message>
        <source>LOG</source>
        <translation>JOURNAL</translation>
    </message>
    <message>
        <source>CONTROL</source>
        <translation>COMMANDE</translation>
    </message>
    <message>
        <source>Fichiers slicer TVX (*.tavex)|*.tavex</source>
        <translation>Fichiers slicer TVX (*.tavex)|*.tavex</translation>
    </message>
    <message>
        <source>NEW FILE</source>
        <translation>NOUVEAU</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>SAUVER</translation>
    </message>
    <message>
        <source>LOAD</source>
        <translation>OUVRIR</translation>
    </message>
    <message>
        <source>EXIT</source>
        <translation>QUITTER</translation>
    </message>
    <message>
        <source>EXECUTE</source>
        <translation>EXÉCUTER</translation>
    </message>
    <message>
        <source>TROU</source>
        <translation>TROU</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>NEW</source>
        <translation>AJOUTER</translation>
    </message>
    <message>
        <source>DEL</source>
        <translation>SUPPR.</translation>
    </message>
    <message>
        <source>PICK</source>
        <translation>POINTER</translation>
    </message>
    <message>
        <source>DRAW A CIRCLE</source>
        <translation>TRACER UN CERCLE</translation>
    </message>
    <message>
        <source>DELETE CIRCLE</source>
        <translation>EFFACER LE CERCLE</translation>
    </message>
    <message>
        <source>ORIGIN</source>
        <translation>ORIGINE</translation>
    </message>
    <message>
        <source>center</source>
        <translation>centrer</translation>
    </message>
    <message>
        <source>Control interface</source>
        <translation>Commande de la machine</translation>
    </message>
    <message>
        <source>READY</source>
        <translation>PRÊT</translation>
    </message>
    <message>
        <source>O/I</source>
        <translation>O/I</translation>
    </message>
    <message>
        <source>CLEAR</source>
        <translation>EFFACER</translation>
    </message>
    <message>
        <source>Waiting for task end</source>
        <translation>Attente de la fin du travail</translation>
    </message>
    <message>
        <source>Stop waiting</source>
        <translation>Ne plus attendre</translation>
    </message>
    <message>
        <source>Leave the waiting state without an answer from the machine</source>
        <translation>Ne plus attendre, sans réponse de la machine</translation>
    </message>
    <message>
        <source>TESTS</source>
        <translation>TESTS</translation>
    </message>
    <message>
        <source>FILL</source>
        <translation>REMPLIR</translation>
    </message>
    <message>
        <source>ALL AREA</source>
        <translation>TOUTE LA ZONE</translation>
    </message>
    <message>
        <source>SIMPLE</source>
        <translation>SIMPLE</translation>
    </message>
    <message>
        <source>CALLIBRAGE</source>
        <translation>CALIBRAGE</translation>
    </message>
    <message>
        <source>CALLIBRAGE POINTE</source>
        <translation>CALIBRAGE POINTE</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEXTE</translation>
    </message>
    <message>
        <source>Enter text</source>
        <translation>Tapez le texte</translation>
    </message>
    <message>
        <source>START</source>
        <translation>DÉMARRER</translation>
    </message>
    <message>
        <source>Nothing saved</source>
        <translation>Rien n&apos;est enregistré</translation>
    </message>
    <message>
        <source>LOAD stopped</source>
        <translation>OUVRIR arrêté</translation>
    </message>
    <message>
        <source>Nothing sent</source>
        <translation>Rien n&apos;est envoyé</translation>
    </message>
    <message>
        <source>Nothing sent: no file chosen</source>
        <translation>Rien n&apos;est envoyé : aucun fichier choisi</translation>
    </message>
    <message>
        <source>Nothing sent: %1 is not a job file</source>
        <translation>Rien n&apos;est envoyé : %1 n&apos;est pas un fichier de travail</translation>
    </message>
    <message>
        <source> (not a job file)</source>
        <translation> (ce n&apos;est pas un fichier de travail)</translation>
    </message>
    <message>
        <source>Nothing sent: not connected</source>
        <translation>Rien n&apos;est envoyé : pas de connexion</translation>
    </message>
    <message>
        <source>Stopped: %1 of %2 lines of %3 sent%4</source>
        <translation>Arrêté : %1 lignes sur %2 de %3 envoyées%4</translation>
    </message>
    <message>
        <source>Sent %1 lines of %2%3</source>
        <translation>%1 lignes de %2 envoyées%3</translation>
    </message>
    <message>
        <source>[%1 older lines dropped: the log keeps the last %2 lines]</source>
        <translation>[%1 lignes anciennes retirées : le journal garde les %2 dernières lignes]</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Pas de connexion : rien n&apos;a été envoyé</translation>
    </message>
    <message>
        <source>At the edge of the plate: nothing was sent</source>
        <translation>Au bord de la plaque : rien n&apos;a été envoyé</translation>
    </message>
    <message>
        <source>At the edge of the plate and not connected: nothing was sent</source>
        <translation>Au bord de la plaque et pas de connexion : rien n&apos;a été envoyé</translation>
    </message>
    <message>
        <source>Starting the virtual machine…</source>
        <translation>Démarrage de la machine virtuelle…</translation>
    </message>
    <message>
        <source>Virtual machine ready: %1, tool at X %2, Y %3, Z %4 mm</source>
        <translation>Machine virtuelle prête : %1, outil à X %2, Y %3, Z %4 mm</translation>
    </message>
    <message>
        <source>on</source>
        <translation>en marche</translation>
    </message>
    <message>
        <source>off</source>
        <translation>à l&apos;arrêt</translation>
    </message>
    <message>
        <source>DISCONNECT</source>
        <translation>COUPER</translation>
    </message>
    <message>
        <source>Virtual machine not started: another device was chosen</source>
        <translation>Machine virtuelle non démarrée : un autre appareil a été choisi</translation>
    </message>
    <message>
        <source>Not connected: the virtual machine was stopped before it started</source>
        <translation>Pas de connexion : la machine virtuelle a été arrêtée avant de démarrer</translation>
    </message>
    <message>
        <source>; O/I was pressed while it started: press O/I twice to send what it shows</source>
        <translation> ; O/I a été pressé pendant le démarrage : pressez O/I deux fois pour envoyer ce qu&apos;il montre</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Arrêté</translation>
    </message>
    <message>
        <source>%1 stopped</source>
        <translation>%1 arrêté</translation>
    </message>
    <message>
        <source>[%1 older lines dropped: the log keeps the last %2 characters]</source>
        <translation>[%1 lignes anciennes retirées : le journal garde les %2 derniers caractères]</translation>
    </message>
    <message>
        <source>Plates from the Windows edition (*.txt)</source>
        <translation>Plaques de l&apos;édition Windows (*.txt)</translation>
    </message>
    <message>
        <source>Save log as…</source>
        <translation>Enregistrer le journal sous…</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <source>Nothing saved: no file chosen</source>
        <translation>Rien n&apos;est enregistré : aucun fichier choisi</translation>
    </message>
    <message>
        <source>%1 x %2 mm at %3, %4</source>
        <translation>%1 x %2 mm en %3, %4</translation>
    </message>
    <message>
        <source>the circle shortened to %1</source>
        <translation>le cercle raccourci à %1</translation>
    </message>
    <message>
        <source>Hole %1 shortened to %2</source>
        <translation>Trou %1 raccourci à %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>; </source>
        <translation> ; </translation>
    </message>
</context>
<context>
    <name>perciva::TFrameBase</name>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>perciva::TLazSerial</name>
    <message>
        <source>the virtual machine (%1)</source>
        <translation>la machine virtuelle (%1)</translation>
    </message>
</context>
<context>
    <name>perciva::accessibility</name>
    <message>
        <source>Tabs</source>
        <translation>Onglets</translation>
    </message>
    <message>
        <source>INIT, SLICER, LOG and CONTROL; Ctrl+Tab shows the next</source>
        <translation>DÉBUT, DÉCOUPE, JOURNAL et COMMANDE ; Ctrl+Tab montre le suivant</translation>
    </message>
    <message>
        <source>Set every value back to 0 and the work area to the whole plate</source>
        <translation>Remettre toutes les valeurs à 0 et la zone de travail sur toute la plaque</translation>
    </message>
    <message>
        <source>Save the job to a file</source>
        <translation>Enregistrer le travail dans un fichier</translation>
    </message>
    <message>
        <source>Load a job from a file</source>
        <translation>Ouvrir un travail depuis un fichier</translation>
    </message>
    <message>
        <source>End the program without saving</source>
        <translation>Quitter le programme sans enregistrer</translation>
    </message>
    <message>
        <source>Send every line of a saved job file to the machine</source>
        <translation>Envoyer à la machine toutes les lignes d&apos;un fichier de travail enregistré</translation>
    </message>
    <message>
        <source>Circle X (mm)</source>
        <translation>Cercle X (mm)</translation>
    </message>
    <message>
        <source>Left edge of the circle&apos;s box from the work area&apos;s left edge</source>
        <translation>Bord gauche du cadre du cercle, depuis le bord gauche de la zone de travail</translation>
    </message>
    <message>
        <source>Circle Y (mm)</source>
        <translation>Cercle Y (mm)</translation>
    </message>
    <message>
        <source>Top edge of the circle&apos;s box from the work area&apos;s top edge</source>
        <translation>Bord du haut du cadre du cercle, depuis le bord du haut de la zone de travail</translation>
    </message>
    <message>
        <source>Circle width X2 (mm)</source>
        <translation>Cercle largeur X2 (mm)</translation>
    </message>
    <message>
        <source>Circle height Y2 (mm)</source>
        <translation>Cercle hauteur Y2 (mm)</translation>
    </message>
    <message>
        <source>Circle depth Z (mm)</source>
        <translation>Cercle profondeur Z (mm)</translation>
    </message>
    <message>
        <source>Pick a hole&apos;s two corners on the plate with the mouse, then type its depth</source>
        <translation>Cliquer les deux coins d&apos;un trou sur la plaque avec la souris, puis taper sa profondeur</translation>
    </message>
    <message>
        <source>Open the circle row and pick its box on the plate with the mouse</source>
        <translation>Ouvrir la ligne du cercle et cliquer son cadre sur la plaque avec la souris</translation>
    </message>
    <message>
        <source>Close the circle row</source>
        <translation>Fermer la ligne du cercle</translation>
    </message>
    <message>
        <source>Loaded job file</source>
        <translation>Fichier de travail ouvert</translation>
    </message>
    <message>
        <source>The lines of the last job file loaded</source>
        <translation>Les lignes du dernier fichier de travail ouvert</translation>
    </message>
    <message>
        <source>Open the user guide</source>
        <translation>Ouvrir le guide de l&apos;utilisateur</translation>
    </message>
    <message>
        <source>The logo: opens the user guide that comes with the program</source>
        <translation>Le logo : ouvre le guide de l&apos;utilisateur livré avec le programme</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Cercle</translation>
    </message>
    <message>
        <source>LOG</source>
        <translation>JOURNAL</translation>
    </message>
    <message>
        <source>What the machine sends</source>
        <translation>Ce que la machine envoie</translation>
    </message>
    <message>
        <source>Jog pad</source>
        <translation>Pavé de déplacement</translation>
    </message>
    <message>
        <source>Jog Y -5 mm</source>
        <translation>Déplacer Y -5 mm</translation>
    </message>
    <message>
        <source>Move up 5 mm</source>
        <translation>Monter de 5 mm</translation>
    </message>
    <message>
        <source>Jog Y +5 mm</source>
        <translation>Déplacer Y +5 mm</translation>
    </message>
    <message>
        <source>Move down 5 mm</source>
        <translation>Descendre de 5 mm</translation>
    </message>
    <message>
        <source>Jog X -5 mm</source>
        <translation>Déplacer X -5 mm</translation>
    </message>
    <message>
        <source>Move left 5 mm</source>
        <translation>Aller à gauche de 5 mm</translation>
    </message>
    <message>
        <source>Jog X +5 mm</source>
        <translation>Déplacer X +5 mm</translation>
    </message>
    <message>
        <source>Move right 5 mm</source>
        <translation>Aller à droite de 5 mm</translation>
    </message>
    <message>
        <source>Jog Z +5 mm</source>
        <translation>Déplacer Z +5 mm</translation>
    </message>
    <message>
        <source>Move the tool up 5 mm</source>
        <translation>Monter l&apos;outil de 5 mm</translation>
    </message>
    <message>
        <source>Jog Z -5 mm</source>
        <translation>Déplacer Z -5 mm</translation>
    </message>
    <message>
        <source>Move the tool down 5 mm</source>
        <translation>Descendre l&apos;outil de 5 mm</translation>
    </message>
    <message>
        <source>Pressed down sends on, released sends off</source>
        <translation>Enfoncé, met en marche ; relâché, arrête</translation>
    </message>
    <message>
        <source>Wipe the jog trace and set the position back to 0, 0, 40</source>
        <translation>Effacer le tracé et remettre la position à 0, 0, 40</translation>
    </message>
    <message>
        <source>Jog trace</source>
        <translation>Tracé des déplacements</translation>
    </message>
    <message>
        <source>Every jog since the last wipe, 2 pixels per mm</source>
        <translation>Chaque déplacement depuis le dernier effacement, 2 pixels par mm</translation>
    </message>
    <message>
        <source>Position X (mm)</source>
        <translation>Position X (mm)</translation>
    </message>
    <message>
        <source>Position Y (mm)</source>
        <translation>Position Y (mm)</translation>
    </message>
    <message>
        <source>Position Z (mm)</source>
        <translation>Position Z (mm)</translation>
    </message>
    <message>
        <source>On or off</source>
        <translation>En marche ou arrêté</translation>
    </message>
    <message>
        <source>True after O/I was pressed down, False after it was released</source>
        <translation>True quand O/I est enfoncé, False quand il est relâché</translation>
    </message>
    <message>
        <source>Text for the TEXT test</source>
        <translation>Texte pour le test TEXTE</translation>
    </message>
    <message>
        <source>Start the chosen test</source>
        <translation>Démarrer le test choisi</translation>
    </message>
    <message>
        <source>Connect to the machine, or disconnect</source>
        <translation>Se connecter à la machine, ou se déconnecter</translation>
    </message>
    <message>
        <source>Save the job to the file test.txt</source>
        <translation>Enregistrer le travail dans le fichier test.txt</translation>
    </message>
    <message>
        <source>Load the job from the file test.txt</source>
        <translation>Ouvrir le travail du fichier test.txt</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>Open the program&apos;s web page</source>
        <translation>Ouvrir la page web du programme</translation>
    </message>
    <message>
        <source>Hole 1 X (mm)</source>
        <translation>Trou 1 X (mm)</translation>
    </message>
    <message>
        <source>Left edge of hole 1 from the work area&apos;s left edge</source>
        <translation>Bord gauche du trou 1, depuis le bord gauche de la zone de travail</translation>
    </message>
    <message>
        <source>Hole 1 Y (mm)</source>
        <translation>Trou 1 Y (mm)</translation>
    </message>
    <message>
        <source>Top edge of hole 1 from the work area&apos;s top edge</source>
        <translation>Bord du haut du trou 1, depuis le bord du haut de la zone de travail</translation>
    </message>
    <message>
        <source>Hole 1 width X2 (mm)</source>
        <translation>Trou 1 largeur X2 (mm)</translation>
    </message>
    <message>
        <source>Hole 1 height Y2 (mm)</source>
        <translation>Trou 1 hauteur Y2 (mm)</translation>
    </message>
    <message>
        <source>Hole 1 depth Z (mm)</source>
        <translation>Trou 1 profondeur Z (mm)</translation>
    </message>
    <message>
        <source>Hole 2 X (mm)</source>
        <translation>Trou 2 X (mm)</translation>
    </message>
    <message>
        <source>Left edge of hole 2 from the work area&apos;s left edge</source>
        <translation>Bord gauche du trou 2, depuis le bord gauche de la zone de travail</translation>
    </message>
    <message>
        <source>Hole 2 Y (mm)</source>
        <translation>Trou 2 Y (mm)</translation>
    </message>
    <message>
        <source>Top edge of hole 2 from the work area&apos;s top edge</source>
        <translation>Bord du haut du trou 2, depuis le bord du haut de la zone de travail</translation>
    </message>
    <message>
        <source>Hole 2 width X2 (mm)</source>
        <translation>Trou 2 largeur X2 (mm)</translation>
    </message>
    <message>
        <source>Hole 2 height Y2 (mm)</source>
        <translation>Trou 2 hauteur Y2 (mm)</translation>
    </message>
    <message>
        <source>Hole 2 depth Z (mm)</source>
        <translation>Trou 2 profondeur Z (mm)</translation>
    </message>
    <message>
        <source>Fit every open hole into the work area and draw it</source>
        <translation>Placer chaque trou ouvert dans la zone de travail et le dessiner</translation>
    </message>
    <message>
        <source>Open the next hole row</source>
        <translation>Ouvrir la ligne de trou suivante</translation>
    </message>
    <message>
        <source>Close the last opened hole row</source>
        <translation>Fermer la dernière ligne de trou ouverte</translation>
    </message>
    <message>
        <source>Origin X (mm)</source>
        <translation>Origine X (mm)</translation>
    </message>
    <message>
        <source>Left edge of the work area on the plate</source>
        <translation>Bord gauche de la zone de travail sur la plaque</translation>
    </message>
    <message>
        <source>Origin Y (mm)</source>
        <translation>Origine Y (mm)</translation>
    </message>
    <message>
        <source>Top edge of the work area on the plate</source>
        <translation>Bord du haut de la zone de travail sur la plaque</translation>
    </message>
    <message>
        <source>Centre a work area of half the plate</source>
        <translation>Centrer une zone de travail de la moitié de la plaque</translation>
    </message>
    <message>
        <source>Work area right edge X (mm)</source>
        <translation>Bord droit de la zone de travail X (mm)</translation>
    </message>
    <message>
        <source>Where the work area ends on the plate, left to right</source>
        <translation>Où la zone de travail finit sur la plaque, de gauche à droite</translation>
    </message>
    <message>
        <source>Work area bottom edge Y (mm)</source>
        <translation>Bord du bas de la zone de travail Y (mm)</translation>
    </message>
    <message>
        <source>Where the work area ends on the plate, top to bottom</source>
        <translation>Où la zone de travail finit sur la plaque, de haut en bas</translation>
    </message>
    <message>
        <source>Work area width (mm)</source>
        <translation>Largeur de la zone de travail (mm)</translation>
    </message>
    <message>
        <source>Work area height (mm)</source>
        <translation>Hauteur de la zone de travail (mm)</translation>
    </message>
    <message>
        <source>Plate Z (mm)</source>
        <translation>Z de la plaque (mm)</translation>
    </message>
    <message>
        <source>Thickness of the plate, added to each hole&apos;s depth in the job file</source>
        <translation>Épaisseur de la plaque, ajoutée à la profondeur de chaque trou dans le fichier de travail</translation>
    </message>
    <message>
        <source>Plate</source>
        <translation>Plaque</translation>
    </message>
    <message>
        <source>Plate: 270 x 150 mm</source>
        <translation>Plaque : 270 x 150 mm</translation>
    </message>
    <message>
        <source>Work area</source>
        <translation>Zone de travail</translation>
    </message>
    <message>
        <source>Hole 1</source>
        <translation>Trou 1</translation>
    </message>
    <message>
        <source>Hole 2</source>
        <translation>Trou 2</translation>
    </message>
    <message>
        <source>%1: %2 x %3 mm at %4, %5 on the plate</source>
        <translation>%1 : %2 x %3 mm à %4, %5 sur la plaque</translation>
    </message>
    <message>
        <source>%1: not on the plate</source>
        <translation>%1 : pas sur la plaque</translation>
    </message>
    <message>
        <source>%1: %2 x %3 mm at %4, %5, %6</source>
        <translation>%1 : %2 x %3 mm à %4, %5, %6</translation>
    </message>
    <message>
        <source>no depth</source>
        <translation>sans profondeur</translation>
    </message>
    <message>
        <source>depth %1</source>
        <translation>profondeur %1</translation>
    </message>
</context>
<context>
    <name>perciva::jobfile</name>
    <message>
        <source>%1 &quot;%2&quot;: %3</source>
        <translation>%1 « %2 » : %3</translation>
    </message>
    <message>
        <source>it is %1, not a regular file</source>
        <translation>c&apos;est %1, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>un dossier</translation>
    </message>
    <message>
        <source>a named pipe (FIFO)</source>
        <translation>un tube nommé (FIFO)</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>un périphérique caractère</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>un périphérique bloc</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>une socket</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>un fichier spécial</translation>
    </message>
    <message>
        <source>Unable to open file</source>
        <translation>Impossible d&apos;ouvrir le fichier</translation>
    </message>
    <message>
        <source>Unable to read file</source>
        <translation>Impossible de lire le fichier</translation>
    </message>
    <message>
        <source>larger than %1 bytes, not a job file</source>
        <translation>plus de %1 octets, ce n&apos;est pas un fichier de travail</translation>
    </message>
    <message>
        <source>Unable to create file</source>
        <translation>Impossible de créer le fichier</translation>
    </message>
    <message>
        <source>Unable to write file</source>
        <translation>Impossible d&apos;écrire le fichier</translation>
    </message>
    <message>
        <source> (its folder may not be written to, so the file was rewritten in place and may now be incomplete)</source>
        <translation> (on ne peut peut-être pas écrire dans son dossier : le fichier a été réécrit sur place et peut maintenant être incomplet)</translation>
    </message>
    <message>
        <source>SAVE failed part way: &quot;%1&quot; may now be incomplete</source>
        <translation>SAUVER a échoué en route : « %1 » peut maintenant être incomplet</translation>
    </message>
    <message>
        <source>%1 runs %2 mm past the work area</source>
        <translation>%1 dépasse de %2 mm la zone de travail</translation>
    </message>
    <message>
        <source>line %1 reads %2 where a job has %3</source>
        <translation>la ligne %1 contient %2 là où un travail a %3</translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation>un nombre entier</translation>
    </message>
    <message>
        <source>the number of line %1, which holds none</source>
        <translation>le nombre de la ligne %1, qui n&apos;en contient pas</translation>
    </message>
    <message>
        <source>%1, the number of line %2</source>
        <translation>%1, le nombre de la ligne %2</translation>
    </message>
    <message>
        <source>line %1 again</source>
        <translation>encore la ligne %1</translation>
    </message>
    <message>
        <source>it has no lines</source>
        <translation>il n&apos;a aucune ligne</translation>
    </message>
    <message>
        <source>line %1 follows the end marker &quot;...&quot; of line %2</source>
        <translation>la ligne %1 suit la marque de fin « ... » de la ligne %2</translation>
    </message>
    <message>
        <source>it ends at line %1, where a job has %2 lines</source>
        <translation>il finit à la ligne %1, alors qu&apos;un travail a %2 lignes</translation>
    </message>
    <message>
        <source>hole 1</source>
        <translation>le trou 1</translation>
    </message>
    <message>
        <source>hole 2</source>
        <translation>le trou 2</translation>
    </message>
    <message>
        <source>the circle</source>
        <translation>le cercle</translation>
    </message>
    <message>
        <source>Hole 1</source>
        <translation>Trou 1</translation>
    </message>
    <message>
        <source>Hole 2</source>
        <translation>Trou 2</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Cercle</translation>
    </message>
    <message>
        <source>Origin X (mm)</source>
        <translation>Origine X (mm)</translation>
    </message>
    <message>
        <source>Origin Y (mm)</source>
        <translation>Origine Y (mm)</translation>
    </message>
    <message>
        <source>Plate Z (mm)</source>
        <translation>Z de la plaque (mm)</translation>
    </message>
    <message>
        <source>plate Z + Z</source>
        <translation>Z de la plaque + Z</translation>
    </message>
    <message>
        <source>X + X2</source>
        <translation>X + X2</translation>
    </message>
    <message>
        <source>Y + Y2</source>
        <translation>Y + Y2</translation>
    </message>
    <message>
        <source>origin X + X2</source>
        <translation>origine X + X2</translation>
    </message>
    <message>
        <source>origin Y + Y2</source>
        <translation>origine Y + Y2</translation>
    </message>
    <message>
        <source>origin X</source>
        <translation>origine X</translation>
    </message>
    <message>
        <source>origin Y</source>
        <translation>origine Y</translation>
    </message>
    <message>
        <source>plate Z</source>
        <translation>Z de la plaque</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Cannot save %1: %2 %3. Nothing was saved.</source>
        <translation>Impossible d&apos;enregistrer %1 : %2 %3. Rien n&apos;a été enregistré.</translation>
    </message>
    <message>
        <source>= %1 + %2 = %3 is beyond the whole numbers a job file holds (%4 to %5)</source>
        <translation>= %1 + %2 = %3 dépasse les nombres entiers qu&apos;un fichier de travail peut garder (%4 à %5)</translation>
    </message>
    <message>
        <source>%1, %2 (mm)</source>
        <translation>%1, %2 (mm)</translation>
    </message>
    <message>
        <source>%1 would read back as a marker, not as %2</source>
        <translation>à la relecture, %1 serait pris pour une marque, pas pour %2</translation>
    </message>
    <message>
        <source>%1 holds a line end and would read back as more than one line</source>
        <translation>%1 contient une fin de ligne et serait relu comme plusieurs lignes</translation>
    </message>
    <message>
        <source>(%1 character left out)</source>
        <translation>(%1 caractère laissé de côté)</translation>
    </message>
    <message>
        <source>(%1 characters left out)</source>
        <translation>(%1 caractères laissés de côté)</translation>
    </message>
</context>
<context>
    <name>perciva::machine</name>
    <message>
        <source>Could not open device %1</source>
        <translation>Impossible d&apos;ouvrir l&apos;appareil %1</translation>
    </message>
    <message>
        <source>Permission denied: ask the system&apos;s administrator for access to the device.</source>
        <translation>Accès refusé : demandez à l&apos;administrateur du système l&apos;accès à l&apos;appareil.</translation>
    </message>
    <message>
        <source>Permission denied: add your user to the group &quot;%1&quot; that owns the device (sudo usermod -aG %1 $USER), then log out and in again.</source>
        <translation>Accès refusé : ajoutez votre utilisateur au groupe « %1 » qui possède l&apos;appareil (sudo usermod -aG %1 $USER), puis fermez la session et rouvrez-la.</translation>
    </message>
    <message>
        <source>only for root</source>
        <translation>réservé à root</translation>
    </message>
    <message>
        <source>only for its owner &quot;%1&quot; and root</source>
        <translation>réservé à son propriétaire « %1 » et à root</translation>
    </message>
    <message>
        <source>its group is &quot;%1&quot;</source>
        <translation>son groupe est « %1 »</translation>
    </message>
    <message>
        <source>its group &quot;%1&quot; may not read and write it</source>
        <translation>son groupe « %1 » ne peut ni le lire ni y écrire</translation>
    </message>
    <message>
        <source>Permission denied: the device is %1 (%2). Ask the system&apos;s administrator for access.</source>
        <translation>Accès refusé : l&apos;appareil est %1 (%2). Demandez l&apos;accès à l&apos;administrateur du système.</translation>
    </message>
    <message>
        <source>Could not open device %1
There is no such device: is the machine&apos;s cable plugged in? Plug it in, or choose the device it is on in the port settings.</source>
        <translation>Impossible d&apos;ouvrir l&apos;appareil %1
Cet appareil n&apos;existe pas : le câble de la machine est-il branché ? Branchez-le, ou choisissez son appareil dans les réglages du port.</translation>
    </message>
    <message>
        <source>Could not open device %1
That is not a serial device: choose the machine&apos;s device in the port settings.</source>
        <translation>Impossible d&apos;ouvrir l&apos;appareil %1
Ce n&apos;est pas un appareil série : choisissez l&apos;appareil de la machine dans les réglages du port.</translation>
    </message>
    <message>
        <source>Could not open device %1
The system says: %2.</source>
        <translation>Impossible d&apos;ouvrir l&apos;appareil %1
Le système dit : %2.</translation>
    </message>
    <message>
        <source> (process %1)</source>
        <translation> (processus %1)</translation>
    </message>
    <message>
        <source>Could not open device %1
Another program has the device open%2. Close it there (another perciva, a serial monitor), or choose another device.</source>
        <translation>Impossible d&apos;ouvrir l&apos;appareil %1
Un autre programme utilise l&apos;appareil%2. Fermez-le (un autre perciva, un moniteur série), ou choisissez un autre appareil.</translation>
    </message>
    <message>
        <source> of the user &quot;%1&quot;</source>
        <translation> de l&apos;utilisateur « %1 »</translation>
    </message>
    <message>
        <source>Could not open device %1
Another program has the device open%2. Close %3 there, or choose another device.</source>
        <translation>Impossible d&apos;ouvrir l&apos;appareil %1
Un autre programme utilise l&apos;appareil%2. Fermez %3, ou choisissez un autre appareil.</translation>
    </message>
    <message>
        <source>The machine is not accepting data on %1: the line took nothing for %2 seconds.
Check that the machine is switched on and that its cable carries the RTS/CTS handshake lines.
What was not sent has been discarded and the port is closed; press DISCONNECT, then READY to connect again.</source>
        <translation>La machine ne prend plus de données sur %1 : la ligne n&apos;a rien pris pendant %2 secondes.
Vérifiez que la machine est allumée et que son câble porte les fils RTS/CTS.
Ce qui n&apos;a pas été envoyé est perdu et le port est fermé ; appuyez sur COUPER, puis sur PRÊT pour vous reconnecter.</translation>
    </message>
    <message>
        <source>The machine is not accepting data on %1: the line took nothing for %2 seconds.
Check that the machine is switched on and that its cable carries the RTS/CTS handshake lines.
What was not sent has been discarded and the port is closed.</source>
        <translation>La machine ne prend plus de données sur %1 : la ligne n&apos;a rien pris pendant %2 secondes.
Vérifiez que la machine est allumée et que son câble porte les fils RTS/CTS.
Ce qui n&apos;a pas été envoyé est perdu et le port est fermé.</translation>
    </message>
    <message>
        <source>the device went away</source>
        <translation>l&apos;appareil a disparu</translation>
    </message>
    <message>
        <source>reading from the device failed</source>
        <translation>la lecture de l&apos;appareil a échoué</translation>
    </message>
    <message>
        <source>writing to the device failed</source>
        <translation>l&apos;écriture vers l&apos;appareil a échoué</translation>
    </message>
    <message>
        <source>The connection to %1 was lost: %2. The port is closed; press DISCONNECT, then READY to connect again.</source>
        <translation>La connexion avec %1 est perdue : %2. Le port est fermé ; appuyez sur COUPER, puis sur PRÊT pour vous reconnecter.</translation>
    </message>
</context>
<context>
    <name>perciva::machine::VirtualMachine</name>
    <message>
        <source>The machine simulator %1 did not name its serial line within %2 seconds.</source>
        <translation>Le simulateur de machine %1 n&apos;a pas donné sa ligne série en %2 secondes.</translation>
    </message>
    <message>
        <source>The machine simulator %1 could not be started: %2.</source>
        <translation>Le simulateur de machine %1 n&apos;a pas pu démarrer : %2.</translation>
    </message>
    <message>
        <source>The machine simulator %1 ended (status %2) before it opened its serial line; what it said is on perciva&apos;s standard error.</source>
        <translation>Le simulateur de machine %1 s&apos;est arrêté (état %2) avant d&apos;ouvrir sa ligne série ; ce qu&apos;il a dit est sur la sortie d&apos;erreur de perciva.</translation>
    </message>
    <message>
        <source>The machine simulator %1 was found neither beside perciva (in %2) nor on the PATH: it comes with perciva, install it again.</source>
        <translation>Le simulateur de machine %1 n&apos;est ni à côté de perciva (dans %2) ni dans le PATH : il est livré avec perciva, réinstallez-le.</translation>
    </message>
    <message>
        <source>The machine simulator %1 named no serial line: it said &quot;%2&quot;.</source>
        <translation>Le simulateur de machine %1 n&apos;a donné aucune ligne série : il a dit « %2 ».</translation>
    </message>
    <message>
        <source>Could not open device %1
%2</source>
        <translation>Impossible d&apos;ouvrir l&apos;appareil %1
%2</translation>
    </message>
    <message>
        <source>The simulator&apos;s serial line %1 could not be opened: %2</source>
        <translation>La ligne série %1 du simulateur n&apos;a pas pu être ouverte : %2</translation>
    </message>
    <message>
        <source>no reason given.</source>
        <translation>sans raison donnée.</translation>
    </message>
</context>
<context>
    <name>perciva::sim::SimWindow</name>
    <message>
        <source>%1: at X %2, Y %3 from the work area&apos;s corner, %4 x %5 mm, depth %6 mm</source>
        <translation>%1 : à X %2, Y %3 depuis le coin de la zone de travail, %4 x %5 mm, profondeur %6 mm</translation>
    </message>
    <message>
        <source>Machine simulator - %1</source>
        <translation>Simulateur de machine - %1</translation>
    </message>
    <message>
        <source>Serial device: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Appareil série : &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Plate</source>
        <translation>Plaque</translation>
    </message>
    <message>
        <source>Plate 270 x 150 mm, drawn whole at the window&apos;s size. X grows to the right, Y downward; the tool starts at the top-left corner.</source>
        <translation>Plaque de 270 x 150 mm, dessinée en entier à la taille de la fenêtre. X augmente vers la droite, Y vers le bas ; l&apos;outil part du coin en haut à gauche.</translation>
    </message>
    <message>
        <source>Tool at X %1 mm, Y %2 mm, Z %3 mm</source>
        <translation>Outil à X %1 mm, Y %2 mm, Z %3 mm</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>MARCHE</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>ARRÊT</translation>
    </message>
    <message>
        <source>Test program: %1 (running)</source>
        <translation>Programme de test : %1 (en cours)</translation>
    </message>
    <message>
        <source>Test program: %1 (done)</source>
        <translation>Programme de test : %1 (fini)</translation>
    </message>
    <message>
        <source>Test program: none</source>
        <translation>Programme de test : aucun</translation>
    </message>
    <message>
        <source>Not understood: %1</source>
        <translation>Pas compris : %1</translation>
    </message>
    <message>
        <source>Job: none yet. EXECUTE in perciva sends one.</source>
        <translation>Travail : aucun pour le moment. EXÉCUTER dans perciva en envoie un.</translation>
    </message>
    <message>
        <source>Job: receiving, %1 lines so far</source>
        <translation>Travail : réception, %1 lignes jusqu&apos;ici</translation>
    </message>
    <message>
        <source>Job: cannot be read. Reading stopped at line %1, &quot;%2&quot;: %3</source>
        <translation>Travail : illisible. La lecture s&apos;est arrêtée à la ligne %1, « %2 » : %3</translation>
    </message>
    <message>
        <source>Job: %1 lines, read</source>
        <translation>Travail : %1 lignes, lu</translation>
    </message>
    <message>
        <source>No hole and no circle.</source>
        <translation>Aucun trou et aucun cercle.</translation>
    </message>
    <message>
        <source>Work area: from X %1, Y %2 to X %3, Y %4 (%5 x %6 mm), plate Z %7 mm</source>
        <translation>Zone de travail : de X %1, Y %2 à X %3, Y %4 (%5 x %6 mm), plaque Z %7 mm</translation>
    </message>
    <message>
        <source>Hole %1</source>
        <translation>Trou %1</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Cercle</translation>
    </message>
    <message>
        <source>(no serial line)</source>
        <translation>(pas de ligne série)</translation>
    </message>
</context>
</TS>
