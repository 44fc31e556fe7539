<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="fr_FR">
<context>
    <name>BoiteMessage</name>
    <message>
        <source>&amp;Enregistrer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ne pas enregistrer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FariboleurMF</name>
    <message>
        <source>Idée : un rêveur de mots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le Fariboleur est né de l&apos;envie de faire parler les lettres d&apos;un texte.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Programmation : atelier du Fariboleur, 1997</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fichier source :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mots trouvés :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ouvrir un fichier (texte !) à fariboler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sauver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sauver le fichier de résultat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Pas de fichier de sauvegarde)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supprimer les mots sélectionnés</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopper le faribolage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mélanger les mots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sauver le texte source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Réinitialiser aléatoirement la position dans le texte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nombre de mots dans la liste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position de la dernière lettre sélectionnée</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajouter les mots sélectionnés au texte source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lettre :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dernière lettre sélectionnée</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purger la liste des mots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fenêtre du fichier source : entrez ou chargez le texte ou les mots à fariboler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Liste des mots créés</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fariboler</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FariboleurOptions</name>
    <message>
        <source>Le Fariboleur 2 : Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taille minimale des mots :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lettres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cette option n&apos;est pas encore utilisable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Et celle-là non plus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taille minimale des mots, en lettres</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ListeBoite</name>
    <message>
        <source>&amp;Annuler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Annuler %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rétablir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rétablir %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MemoSource</name>
    <message>
        <source>&amp;Annuler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Annuler %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rétablir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rétablir %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Co&amp;uper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;oller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Supprimer	Suppr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sélectionner &amp;tout</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fariboleur : %1
Essayez « fariboleur --help ».
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option inconnue : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>un seul fichier est attendu (« %1 » en trop)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nom de fichier vide</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
