<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="fr_FR">
<context>
    <name>Demarrage</name>
    <message numerus="yes">
        <source>Des enregistrements ont été interrompus pendant qu&apos;ils réécrivaient des fichiers. Leurs anciens textes sont gardés dans :%1

Vérifiez les fichiers, puis supprimez ces copies.</source>
        <translation>
            <numerusform>Un enregistrement a été interrompu pendant qu&apos;il réécrivait un fichier. L&apos;ancien texte de ce fichier est gardé dans :%1

Vérifiez le fichier, puis supprimez cette copie.</numerusform>
            <numerusform>Des enregistrements ont été interrompus pendant qu&apos;ils réécrivaient des fichiers. Leurs anciens textes sont gardés dans :%1

Vérifiez les fichiers, puis supprimez ces copies.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Recuperation</name>
    <message numerus="yes">
        <source>%n caractère(s)</source>
        <translation>
            <numerusform>%n caractère</numerusform>
            <numerusform>%n caractères</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mot(s)</source>
        <translation>
            <numerusform>%n mot</numerusform>
            <numerusform>%n mots</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Le Fariboleur s&apos;est arrêté sans enregistrer ces travaux (le plus récent d&apos;abord) :</source>
        <translation>
            <numerusform>Le Fariboleur s&apos;est arrêté sans enregistrer ce travail :</numerusform>
            <numerusform>Le Fariboleur s&apos;est arrêté sans enregistrer ces travaux (le plus récent d&apos;abord) :</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TFariboleurForm</name>
    <message numerus="yes">
        <source>%1, %2 caractères hors Windows-1252</source>
        <translation>
            <numerusform>%1, %2 caractère hors Windows-1252</numerusform>
            <numerusform>%1, %2 caractères hors Windows-1252</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 demi-caractères UTF-16 isolés (le premier à l&apos;octet %2), gardés tels quels.</source>
        <translation>
            <numerusform>Un demi-caractère UTF-16 isolé à l&apos;octet %2, gardé tel quel.</numerusform>
            <numerusform>%1 demi-caractères UTF-16 isolés (le premier à l&apos;octet %2), gardés tels quels.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>la suppression de %n mots</source>
        <translation>
            <numerusform>la suppression d&apos;un mot</numerusform>
            <numerusform>la suppression de %n mots</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>l&apos;ajout de %n mots</source>
        <translation>
            <numerusform>l&apos;ajout d&apos;un mot</numerusform>
            <numerusform>l&apos;ajout de %n mots</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Le fichier contient un octet nul (l&apos;octet %1) : le texte s&apos;arrête avant lui, et ses %2 derniers octets, à partir de celui-là, ne sont pas chargés.</source>
        <translation>
            <numerusform>Le fichier contient un octet nul (l&apos;octet %1) : le texte s&apos;arrête avant lui, et ses %2 derniers octets, à partir de celui-là, ne sont pas chargés.</numerusform>
            <numerusform>Le fichier contient un octet nul (l&apos;octet %1) : le texte s&apos;arrête avant lui, et ses %2 derniers octets, à partir de celui-là, ne sont pas chargés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Désirez-vous supprimer les mots faribolés de moins de%1 lettres ?</source>
        <translation>
            <numerusform>Désirez-vous supprimer les mots faribolés de moins de%1 lettres ?</numerusform>
            <numerusform>Désirez-vous supprimer les mots faribolés de moins de%1 lettres ?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>la suppression des mots de moins de %1 lettres</source>
        <translation>
            <numerusform>la suppression des mots de moins de %1 lettres</numerusform>
            <numerusform>la suppression des mots de moins de %1 lettres</numerusform>
        </translation>
    </message>
</context>
</TS>
