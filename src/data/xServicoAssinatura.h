// What the signing desks use of the record e-signature client, which sits above them:
// the document a desk signs, and the client's routines, installed at start-up by the
// tools library (LigaServicosFerramentas). While nothing is installed the members are
// empty and the desks keep their signing commands disabled.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QWidget;

// The kind of the signed row: it names the row whose HASH receives the answer
// (CPS1.CODIGOCPS, EVOLUCAOENF.EVOLUCAO, ALTA.CODIGO) and the kept copy's name. The
// risk classification is not kept and its data is the tagged line, not a JSON document.
enum class TipoDocumentoAssinatura { Atendimento, Evolucao, Alta, ClassificacaoRisco };

// How the envelope is laid out: the members one per line as the desks have always sent
// them ("cnpj":"..." with the blanks of each line), or indented by four blanks with
// "key": value (the risk classification).
enum class LeiautePacoteAssinatura { Linhas, Recuado };

// One document to sign, as its desk knows it. The client adds the institution's CNPJ
// (Dados.Empresas) and the signer's CPF (Dados.Vendedor).
struct DocumentoAssinatura {
    TipoDocumentoAssinatura tipo = TipoDocumentoAssinatura::Atendimento;

    // The inner document: TABELA, CHAVE, PROFISSIONAL, DATA, CODICOCPS, PACIENTE, and
    // CONTEUDO made from `texto` (its readable text, Base64 of its UTF-8 bytes).
    QString tabela;
    QString chave;          // key of the signed row; also names the kept copy
    QString profissional;
    QString data;
    QString codicocps;      // the attendance; "type" is "prontuario" + it + ".json"
    QString paciente;       // the patient's name
    QString texto;
    QString mae;            // risk line only: the patient's mother
    QString cid;            // risk line only: the attendance's CID

    // The envelope's own members.
    QString filename;       // empty: the member is left out
    QString prontuario;     // value of the record-number member
    QString registro;       // "register"
    QString cpfPaciente;    // "cpf_patient": the CPF, or the registration when it is empty
    QString matriculaPaciente;

    // What the desks do differently.
    QString membroProntuario = QStringLiteral("medicalRecord");
    LeiautePacoteAssinatura leiaute = LeiautePacoteAssinatura::Linhas;
    // The inner document's line is followed by CR LF before it is encoded (the desk's
    // record signing and the discharge report write it so).
    bool documentoComFimDeLinha = false;
};

struct ServicoAssinatura {
    // Signs interactively: the patient's identity and an earlier signature are checked
    // (with their warnings), the envelope is sent, the signing page shown in the one
    // signing window (created owned by `dono` when missing) and a hash that comes back is
    // stored in the kind's row and committed. Returns that hash, empty when nothing was
    // signed. An empty token stops silently. The caller posts before and reopens after.
    std::function<QString(const DocumentoAssinatura& documento, QWidget* dono)> Assina;
    // The conclusion's send: the envelope goes out, no window, no hash is stored.
    std::function<void(const DocumentoAssinatura& documento)> EnviaSilencioso;
    // The institution's bearer token (first EMPRESAS.TOKENPRONTUARIO); "Erro" and empty
    // on a database failure.
    std::function<QString()> BuscaTokenProntuario;
    // The envelope exactly as it is sent.
    std::function<QByteArray(const DocumentoAssinatura& documento)> PacoteAssinaturaJSON;
    // The source file's bytes as standard Base64 in lines of 76 characters joined by CR LF.
    std::function<void(const QString& origem, const QString& destino)> CodificaArquivoBase64;

    bool instalado() const { return bool(Assina); }
};

// The client's routines; the tools library fills them at start-up, tests put stand-ins.
ServicoAssinatura& ServicoDeAssinatura();
