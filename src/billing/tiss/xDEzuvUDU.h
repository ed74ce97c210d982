// The TISS component: owns the configuration and the message models, writes TISS message
// files and SOAP requests line by line (no document object: each writer appends its text),
// hashes and checks what it wrote, and posts a request to a health plan's web service.
// One instance per hosting form; everything runs on that form's thread.
#pragma once

#include "billing/tiss/xTissCabecalho.h"
#include "billing/tiss/xTissConfig.h"
#include "billing/tiss/xTissMensagem.h"
#include "platform/util/Currency.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

class DEzuvUDU : public QObject {
public:
    explicit DEzuvUDU(QObject* owner = nullptr);
    ~DEzuvUDU() override;

    Tautor Autor;
    TXMLConfig XMLConfig;
    // Numbers and dates of a message in the fixed TISS form ("." decimals) instead of the
    // workstation's; nothing process-wide is changed either way.
    bool ResetCFGRegional = true;
    TmensagemTISS mensagemTISS;
    TwebserviceTISS webserviceTISS;
    TwebserviceConfig webserviceConfig;

    QString Versao() const { return QStringLiteral("3.05.00.01"); }
    void setVersao(const QString&) {}   // the label is the component's own
    QString VersaoData() const { return QStringLiteral("15/04/2020"); }
    void setVersaoData(const QString&) {}

    bool XMLisValid() const { return XMLisValid_; }
    QString getHash() const { return hash_; }
    QStringList getMensagemErro() const { return erros_; }

    // Message file: opening and transaction header; epilogue with hash, renaming and
    // schema check.
    void geraCabecalho();
    void geraRodape();

    // SOAP request: envelope, transaction header (two password rules), closing.
    void WSabre();
    void WSgeraCabecalho();
    void WSgeraCabecalhoSolProcedimentoSADT();
    void WSfecha();

    // Posts a finished request file; the reply as lines (or one line saying why nothing
    // was sent). Never raises for the network.
    QStringList WSConsomeWebservice(const QString& arquivo);

    // The decimal text of a value ("0.00" with `casas` decimals) in the message's formats.
    QString decimalTISS(const util::Currency& valor, int casas = 2) const;

    // Shared by the writers of every message.
    enum class Modo { Reescreve, Acrescenta };
    // Writes text to XMLConfig.fileName; blank text writes nothing. A failure ends the
    // writer with AbortTISS; what was written before stays.
    void gravaLinha(const QString& texto, Modo modo, bool fimLinha = true);

    // The opening of a SIB file: declaration (standalone="no") and the root with the SIB
    // namespaces, rewriting the file.
    void abreMensagemSIB();

    void abrePrestadorParaOperadora();
    void fechaPrestadorParaOperadora();
    void geraHashWS();

    // `tipo` "TISS" or "SIB"; shown only when XMLConfig.validateShowForm.
    void mostraValidacao(const QString& tipo, const QString& resultado);
    bool internetConectada() const;

private:
    void abreMensagemTISS();
    void abreMensagem(const QString& texto);
    void escolheNomeArquivo();
    QString textoDoArquivo() const;
    // The header's writes, one after the other, separated by NUL characters.
    QString cabecalhoTransacao(const TcabecalhoTransacao& cabecalho, int recuo, const QString& senha) const;
    void gravaPecas(const QString& pecas);
    QString senhaWS(bool digestoDoVazio) const;
    void salvaCFGRegional();
    void restauraCFGRegional();
    void renomeiaGerado();

    bool XMLisValid_ = false;
    QString hash_;
    QStringList erros_;
    bool nomeGerado_ = false;
    bool utf8_ = false;
    QLocale formatos_;
};
