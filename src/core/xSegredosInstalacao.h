// The installation's secrets for the enciphered config.ini: they are shared with the
// tool that enciphers the file and live in a settings file of the installation's
// account, never in the program.
#pragma once

#include <QString>
#include <optional>

struct SegredosInstalacao {
    QString chaveMestra;       // deciphers [sgbd] chave
    QString fraseComparacao;   // a working key equal to it rebuilds the password
    QString letras;            // the three letters put before each slice of that password
    std::optional<int> base;           // terminator base of DecifraTexto
    std::optional<int> deslocamento;   // character offset of DecifraTexto

    // Credentials of the PACS database, which never come from config.ini.
    QString usuarioPacs;
    QString senhaPacs;
    // Password of the telephone exchange's contacts database (section "leucotron"); its
    // path and user stay in config.ini.
    QString senhaLeucotron;
    // Password the installation's web call panel expects (section "painelweb"); its user
    // stays in config.ini.
    QString senhaPainelWeb;

    // The file named by WS_SEGREDOS, else segredos.ini in the workstation's settings
    // folder ($XDG_CONFIG_HOME/workstation). A missing file gives no secrets.
    static QString arquivoPadrao();
    static SegredosInstalacao carrega(const QString& arquivo = arquivoPadrao());
};
