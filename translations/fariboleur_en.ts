<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="fr_FR">
<context>
    <name>Agrements</name>
    <message>
        <source>Aide</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Ouvrir un fichier (ou l&apos;ajouter au texte)</source>
        <translation>Open a file (or add it to the text)</translation>
    </message>
    <message>
        <source>Sauver le texte source</source>
        <translation>Save the source text</translation>
    </message>
    <message>
        <source>Sauver la liste des mots</source>
        <translation>Save the word list</translation>
    </message>
    <message>
        <source>Fariboler</source>
        <translation>Babble</translation>
    </message>
    <message>
        <source>Échap</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Stopper le faribolage</source>
        <translation>Stop babbling</translation>
    </message>
    <message>
        <source>Position au hasard dans le texte</source>
        <translation>Random position in the text</translation>
    </message>
    <message>
        <source>Mélanger les mots du texte</source>
        <translation>Shuffle the text&apos;s words</translation>
    </message>
    <message>
        <source>Ajouter les mots sélectionnés au texte</source>
        <translation>Add the selected words to the text</translation>
    </message>
    <message>
        <source>Supprimer les mots sélectionnés (ou Suppr dans la liste)</source>
        <translation>Delete the selected words (or Del in the list)</translation>
    </message>
    <message>
        <source>Purger la liste</source>
        <translation>Purge the list</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>&amp;Montrer le parcours</source>
        <translation>&amp;Show the walk</translation>
    </message>
    <message>
        <source>Sui&amp;vre le parcours</source>
        <translation>F&amp;ollow the walk</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Le Fariboleur 2, version %1&lt;/h3&gt;&lt;p&gt;Le Fariboleur invente des mots en marchant dans un texte source :&lt;br&gt;de la lettre courante, il saute à la prochaine occurrence de la même lettre,&lt;br&gt;y prend la lettre qui la suit, et ainsi de suite jusqu&apos;à un séparateur ;&lt;br&gt;chaque demi-seconde, un mot nouveau va dans la liste. Le menu du texte (clic droit) peut « Montrer le parcours ».&lt;/p&gt;&lt;table cellspacing=&quot;2&quot;&gt;%2&lt;/table&gt;&lt;p&gt;Manuels : &lt;code&gt;man fariboleur&lt;/code&gt; (la fenêtre) et &lt;code&gt;man fariboler&lt;/code&gt; (la ligne de commande).&lt;br&gt;Réglages : &lt;code&gt;%3&lt;/code&gt;&lt;/p&gt;&lt;p&gt;Logiciel libre, sous licence GNU GPL version 3 ou ultérieure, sans aucune garantie.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Le Fariboleur 2, version %1&lt;/h3&gt;&lt;p&gt;Le Fariboleur invents words by walking through a source text:&lt;br&gt;from the current letter, it jumps to the next occurrence of the same letter,&lt;br&gt;takes the letter that follows it, and so on up to a separator;&lt;br&gt;every half second, a new word goes into the list. The text&apos;s menu (right click) can &quot;Show the walk&quot;.&lt;/p&gt;&lt;table cellspacing=&quot;2&quot;&gt;%2&lt;/table&gt;&lt;p&gt;Manuals: &lt;code&gt;man fariboleur&lt;/code&gt; (the window) and &lt;code&gt;man fariboler&lt;/code&gt; (the command line).&lt;br&gt;Settings: &lt;code&gt;%3&lt;/code&gt;&lt;/p&gt;&lt;p&gt;Free software, under the GNU GPL version 3 or later, with no warranty at all.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Aide – Le Fariboleur 2</source>
        <translation>Help – Le Fariboleur 2</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Trouvé d&apos;abord à la position %1</source>
        <translation>First found at position %1</translation>
    </message>
    <message>
        <source>Annuler la dernière modification, du texte ou de la liste</source>
        <translation>Undo the last change, to the text or the list</translation>
    </message>
    <message>
        <source>Ctrl+Maj+Z</source>
        <translation>Ctrl+Shift+Z</translation>
    </message>
    <message>
        <source>Rétablir ce qui a été annulé</source>
        <translation>Redo what was undone</translation>
    </message>
    <message>
        <source>Suppr, S, F4</source>
        <translation>Del, S, F4</translation>
    </message>
    <message>
        <source>dans la liste : supprimer le mot sélectionné</source>
        <translation>in the list: delete the selected word</translation>
    </message>
    <message>
        <source>Entrée</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>dans la liste : fariboler</source>
        <translation>in the list: babble</translation>
    </message>
    <message>
        <source>Tab, Maj+Tab</source>
        <translation>Tab, Shift+Tab</translation>
    </message>
    <message>
        <source>passer d&apos;une commande à l&apos;autre</source>
        <translation>move from one command to the next</translation>
    </message>
    <message>
        <source>Espace</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>sur un bouton : l&apos;actionner</source>
        <translation>on a button: press it</translation>
    </message>
</context>
<context>
    <name>BoiteMessage</name>
    <message>
        <source>&amp;Enregistrer</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Ne pas enregistrer</source>
        <translation>&amp;Don&apos;t save</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Demarrage</name>
    <message numerus="yes">
        <source>Des enregistrements ont été interrompus pendant qu&apos;ils réécrivaient des fichiers. Leurs anciens textes sont gardés dans :%1

Vérifiez les fichiers, puis supprimez ces copies.</source>
        <translation>
            <numerusform>A save was interrupted while it was rewriting a file. The file&apos;s former text is kept in:%1

Check the file, then delete this copy.</numerusform>
            <numerusform>Saves were interrupted while they were rewriting files. Their former texts are kept in:%1

Check the files, then delete these copies.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FariboleurMF</name>
    <message>
        <source>Idée : un rêveur de mots</source>
        <translation>Idea: a dreamer of words</translation>
    </message>
    <message>
        <source>Le Fariboleur est né de l&apos;envie de faire parler les lettres d&apos;un texte.</source>
        <translation>Le Fariboleur was born of the wish to make a text&apos;s letters speak.</translation>
    </message>
    <message>
        <source>Programmation : atelier du Fariboleur, 1997</source>
        <translation>Programming: the Fariboleur workshop, 1997</translation>
    </message>
    <message>
        <source>Fichier source :</source>
        <translation>Source file:</translation>
    </message>
    <message>
        <source>Mots trouvés :</source>
        <translation>Words found:</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Ouvrir un fichier (texte !) à fariboler</source>
        <translation>Open a (text!) file to babble</translation>
    </message>
    <message>
        <source>Sauver</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Sauver le fichier de résultat</source>
        <translation>Save the result file</translation>
    </message>
    <message>
        <source>(Pas de fichier de sauvegarde)</source>
        <translation>(No save file)</translation>
    </message>
    <message>
        <source>Supprimer les mots sélectionnés</source>
        <translation>Delete the selected words</translation>
    </message>
    <message>
        <source>Stopper le faribolage</source>
        <translation>Stop babbling</translation>
    </message>
    <message>
        <source>Mélanger les mots</source>
        <translation>Shuffle the words</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Sauver le texte source</source>
        <translation>Save the source text</translation>
    </message>
    <message>
        <source>Réinitialiser aléatoirement la position dans le texte</source>
        <translation>Reset the position in the text at random</translation>
    </message>
    <message>
        <source>Nombre de mots dans la liste</source>
        <translation>Number of words in the list</translation>
    </message>
    <message>
        <source>Position :</source>
        <translation>Position:</translation>
    </message>
    <message>
        <source>Position de la dernière lettre sélectionnée</source>
        <translation>Position of the last letter selected</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Ajouter les mots sélectionnés au texte source</source>
        <translation>Add the selected words to the source text</translation>
    </message>
    <message>
        <source>Lettre :</source>
        <translation>Letter:</translation>
    </message>
    <message>
        <source>Dernière lettre sélectionnée</source>
        <translation>Last letter selected</translation>
    </message>
    <message>
        <source>Purger</source>
        <translation>Purge</translation>
    </message>
    <message>
        <source>Purger la liste des mots</source>
        <translation>Purge the word list</translation>
    </message>
    <message>
        <source>Fenêtre du fichier source : entrez ou chargez le texte ou les mots à fariboler</source>
        <translation>Source file pane: type or load the text or the words to babble</translation>
    </message>
    <message>
        <source>Liste des mots créés</source>
        <translation>List of the words made</translation>
    </message>
    <message>
        <source>Fariboler</source>
        <translation>Babble</translation>
    </message>
</context>
<context>
    <name>FariboleurOptions</name>
    <message>
        <source>Le Fariboleur 2 : Options</source>
        <translation>Le Fariboleur 2: Options</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Taille minimale des mots :</source>
        <translation>Minimum word length:</translation>
    </message>
    <message>
        <source>lettres</source>
        <translation>letters</translation>
    </message>
    <message>
        <source>Cette option n&apos;est pas encore utilisable</source>
        <translation>This option cannot be used yet</translation>
    </message>
    <message>
        <source>Et celle-là non plus</source>
        <translation>Nor can this one</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Taille minimale des mots, en lettres</source>
        <translation>Minimum word length, in letters</translation>
    </message>
    <message>
        <source>Couper aussi les mots à la ponctuation
et aux espaces de toutes les écritures</source>
        <translation>Also cut words at the punctuation
and spaces of every script</translation>
    </message>
    <message>
        <source>Couper aussi les mots à la ponctuation et aux espaces de toutes les écritures</source>
        <translation>Also cut words at the punctuation and spaces of every script</translation>
    </message>
</context>
<context>
    <name>ListeBoite</name>
    <message>
        <source>&amp;Annuler</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Annuler %1</source>
        <translation>&amp;Undo %1</translation>
    </message>
    <message>
        <source>&amp;Rétablir</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Rétablir %1</source>
        <translation>&amp;Redo %1</translation>
    </message>
</context>
<context>
    <name>MemoSource</name>
    <message>
        <source>&amp;Annuler</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Annuler %1</source>
        <translation>&amp;Undo %1</translation>
    </message>
    <message>
        <source>&amp;Rétablir</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Rétablir %1</source>
        <translation>&amp;Redo %1</translation>
    </message>
    <message>
        <source>Co&amp;uper</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Copier</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>C&amp;oller</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>&amp;Supprimer	Suppr</source>
        <translation>&amp;Delete	Del</translation>
    </message>
    <message>
        <source>Sélectionner &amp;tout</source>
        <translation>Select &amp;All</translation>
    </message>
</context>
<context>
    <name>Recuperation</name>
    <message>
        <source>Des copies de récupération écrites par une version plus récente du Fariboleur sont laissées de côté :
%1</source>
        <translation>Recovery copies written by a newer version of the Fariboleur are left aside:
%1</translation>
    </message>
    <message>
        <source>texte sans fichier</source>
        <translation>text without a file</translation>
    </message>
    <message>
        <source>%1 — %2, %3, %4</source>
        <translation>%1 — %2, %3, %4</translation>
    </message>
    <message numerus="yes">
        <source>%n caractère(s)</source>
        <translation>
            <numerusform>%n character</numerusform>
            <numerusform>%n characters</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mot(s)</source>
        <translation>
            <numerusform>%n word</numerusform>
            <numerusform>%n words</numerusform>
        </translation>
    </message>
    <message>
        <source> (copie abîmée : ce qui en reste d&apos;entier)</source>
        <translation> (damaged copy: what is left of it whole)</translation>
    </message>
    <message>
        <source>Restaurer</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Supprimer la copie</source>
        <translation>Delete the copy</translation>
    </message>
    <message>
        <source>Plus tard</source>
        <translation>Later</translation>
    </message>
    <message numerus="yes">
        <source>Le Fariboleur s&apos;est arrêté sans enregistrer ces travaux (le plus récent d&apos;abord) :</source>
        <translation>
            <numerusform>Le Fariboleur stopped without saving this work:</numerusform>
            <numerusform>Le Fariboleur stopped without saving this work (the most recent first):</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TFariboleurForm</name>
    <message>
        <source>Enregistrer le texte source</source>
        <translation>Save the source text</translation>
    </message>
    <message>
        <source>Enregistrer la liste des mots</source>
        <translation>Save the word list</translation>
    </message>
    <message>
        <source>(Pas de fichier ouvert)</source>
        <translation>(No file open)</translation>
    </message>
    <message>
        <source>Codage : Windows-1252</source>
        <translation>Encoding: Windows-1252</translation>
    </message>
    <message>
        <source>UTF-8 avec BOM</source>
        <translation>UTF-8 with BOM</translation>
    </message>
    <message>
        <source>UTF-16 %1 avec BOM</source>
        <translation>UTF-16 %1 with BOM</translation>
    </message>
    <message>
        <source>UTF-16 %1 sans BOM</source>
        <translation>UTF-16 %1 without BOM</translation>
    </message>
    <message numerus="yes">
        <source>%1, %2 caractères hors Windows-1252</source>
        <translation>
            <numerusform>%1, %2 character outside Windows-1252</numerusform>
            <numerusform>%1, %2 characters outside Windows-1252</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (%2 par endroits)</source>
        <translation>%1 (%2 in places)</translation>
    </message>
    <message>
        <source>Codage : %1, fins de ligne %2</source>
        <translation>Encoding: %1, line ends %2</translation>
    </message>
    <message>
        <source>UTF-8 invalide à l&apos;octet %1 : lu en Windows-1252, octet pour octet.</source>
        <translation>Invalid UTF-8 at byte %1: read as Windows-1252, byte for byte.</translation>
    </message>
    <message numerus="yes">
        <source>%1 demi-caractères UTF-16 isolés (le premier à l&apos;octet %2), gardés tels quels.</source>
        <translation>
            <numerusform>A lone UTF-16 half character at byte %2, kept as it is.</numerusform>
            <numerusform>%1 lone UTF-16 half characters (the first at byte %2), kept as they are.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nombre d&apos;octets impair : le dernier est gardé tel quel.</source>
        <translation>Odd number of bytes: the last one is kept as it is.</translation>
    </message>
    <message>
        <source>Marque d&apos;ordre des octets (BOM) seule : texte vide.</source>
        <translation>Byte order mark (BOM) alone: empty text.</translation>
    </message>
    <message>
        <source>Rien à fariboler !</source>
        <translation>Nothing to babble!</translation>
    </message>
    <message numerus="yes">
        <source>la suppression de %n mots</source>
        <translation>
            <numerusform>deleting a word</numerusform>
            <numerusform>deleting %n words</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>l&apos;ajout de %n mots</source>
        <translation>
            <numerusform>adding a word</numerusform>
            <numerusform>adding %n words</numerusform>
        </translation>
    </message>
    <message>
        <source>Tenez-vous tant que ça à purger ?</source>
        <translation>Are you that keen on purging?</translation>
    </message>
    <message>
        <source>la purge</source>
        <translation>the purge</translation>
    </message>
    <message>
        <source>Ajouter au fichier actuel ?</source>
        <translation>Add to the current file?</translation>
    </message>
    <message>
        <source>l&apos;ajout de « %1 »</source>
        <translation>adding &quot;%1&quot;</translation>
    </message>
    <message>
        <source>l&apos;ouverture de « %1 »</source>
        <translation>opening &quot;%1&quot;</translation>
    </message>
    <message numerus="yes">
        <source>Le fichier contient un octet nul (l&apos;octet %1) : le texte s&apos;arrête avant lui, et ses %2 derniers octets, à partir de celui-là, ne sont pas chargés.</source>
        <translation>
            <numerusform>The file holds a null byte (byte %1): the text stops before it, and its last byte, that one, is not loaded.</numerusform>
            <numerusform>The file holds a null byte (byte %1): the text stops before it, and its last %2 bytes, from that one on, are not loaded.</numerusform>
        </translation>
    </message>
    <message>
        <source>Le fichier contient un octet nul (l&apos;octet %1) : le texte s&apos;arrête avant lui, et la suite n&apos;est pas chargée.</source>
        <translation>The file holds a null byte (byte %1): the text stops before it, and the rest is not loaded.</translation>
    </message>
    <message>
        <source>Texte coupé à l&apos;octet nul %1.</source>
        <translation>Text cut at the null byte %1.</translation>
    </message>
    <message>
        <source>Le texte compte des caractères hors Windows-1252 : il sera sauvé en UTF-8.</source>
        <translation>The text has characters outside Windows-1252: it will be saved as UTF-8.</translation>
    </message>
    <message>
        <source>Le source est vide ! (Pour sauver les mots trouvés, cliquez sur l&apos;autre bouton Sauver)</source>
        <translation>The source is empty! (To save the words found, click the other Save button)</translation>
    </message>
    <message>
        <source>Le source est vide !</source>
        <translation>The source is empty!</translation>
    </message>
    <message>
        <source>Le texte de ce fichier s&apos;arrête à son octet nul (octet %1) : le sauver à sa place fera perdre tout ce qui suit. Sauver quand même ?</source>
        <translation>This file&apos;s text stops at its null byte (byte %1): saving it in its place will lose everything that follows. Save anyway?</translation>
    </message>
    <message>
        <source>Il n&apos;a pas été ouvert dans le Fariboleur.</source>
        <translation>It was not opened in the Fariboleur.</translation>
    </message>
    <message>
        <source>La liste des mots trouvés est vide ! (Pour sauver le texte source, cliquez sur l&apos;autre bouton Sauver)</source>
        <translation>The list of words found is empty! (To save the source text, click the other Save button)</translation>
    </message>
    <message>
        <source>La liste des mots trouvés est vide !</source>
        <translation>The list of words found is empty!</translation>
    </message>
    <message>
        <source>Ce n&apos;est pas la liste de mots enregistrée.</source>
        <translation>It is not the saved word list.</translation>
    </message>
    <message>
        <source>Remplacer « %1 » ? %2</source>
        <translation>Replace &quot;%1&quot;? %2</translation>
    </message>
    <message>
        <source>Enregistrer le texte source et la liste des mots trouvés avant de quitter ?
Sinon, les modifications seront perdues.</source>
        <translation>Save the source text and the list of words found before quitting?
Otherwise, the changes will be lost.</translation>
    </message>
    <message>
        <source>Enregistrer le texte source avant de quitter ?
Sinon, les modifications seront perdues.</source>
        <translation>Save the source text before quitting?
Otherwise, the changes will be lost.</translation>
    </message>
    <message>
        <source>Enregistrer la liste des mots trouvés avant de quitter ?
Sinon, les modifications seront perdues.</source>
        <translation>Save the list of words found before quitting?
Otherwise, the changes will be lost.</translation>
    </message>
    <message>
        <source>le mélange</source>
        <translation>shuffling</translation>
    </message>
    <message numerus="yes">
        <source>Désirez-vous supprimer les mots faribolés de moins de%1 lettres ?</source>
        <translation>
            <numerusform>Do you want to delete the babbled words shorter than %1 letter?</numerusform>
            <numerusform>Do you want to delete the babbled words shorter than %1 letters?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>la suppression des mots de moins de %1 lettres</source>
        <translation>
            <numerusform>deleting the words shorter than %1 letter</numerusform>
            <numerusform>deleting the words shorter than %1 letters</numerusform>
        </translation>
    </message>
    <message>
        <source>Aucune copie de récupération ne peut être gardée (%1).</source>
        <translation>No recovery copy can be kept (%1).</translation>
    </message>
    <message>
        <source>Le fichier a été modifié par un autre programme depuis son ouverture (Ouvrir le recharge).</source>
        <translation>The file has been changed by another program since it was opened (Open reloads it).</translation>
    </message>
    <message>
        <source>« %1 » a été modifié par un autre programme depuis son ouverture. Le remplacer ?</source>
        <translation>&quot;%1&quot; has been changed by another program since it was opened. Replace it?</translation>
    </message>
</context>
<context>
    <name>TOptionsForm</name>
    <message>
        <source>Puisqu&apos;on vous dit que ca ne sert à rien !</source>
        <translation>We told you it does nothing!</translation>
    </message>
</context>
<context>
    <name>fariboleur</name>
    <message>
        <source>Usage : fariboleur [FICHIER]

Ouvre la fenêtre du Fariboleur, qui invente des mots à partir d&apos;un texte source. Avec FICHIER,
ouvre ce fichier au démarrage, comme le bouton d&apos;ouverture.

Options :
  -h, --help    affiche cette aide
  --version     affiche la version
  --            termine les options (pour un fichier dont le nom commence par un tiret)
</source>
        <translation>Usage: fariboleur [FILE]

Opens the Fariboleur&apos;s window, which invents words from a source text. With FILE,
opens that file at start, as the Open button does.

Options:
  -h, --help    show this help
  --version     show the version
  --            end of the options (for a file whose name starts with a dash)
</translation>
    </message>
    <message>
        <source>fariboleur : %1
Essayez « fariboleur --help ».
</source>
        <translation>fariboleur: %1
Try &apos;fariboleur --help&apos;.
</translation>
    </message>
    <message>
        <source>option inconnue : %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>un seul fichier est attendu (« %1 » en trop)</source>
        <translation>only one file is expected (&apos;%1&apos; is one too many)</translation>
    </message>
    <message>
        <source>nom de fichier vide</source>
        <translation>empty file name</translation>
    </message>
</context>
</TS>
