/*
 * Builds an HL7 order message for a radiology worklist server, sends it and reads the
 * acknowledgement. segmentos lays the order out in five segments, mensagem joins them into bytes,
 * and envia exchanges those over MLLP and accepts only the code AA. Fields are known by their
 * position alone, so empty ones are written out too. The order's text goes through escapa, so that
 * a delimiter inside a name cannot shift what follows.
 */
#include "data/xWorklistHL7.h"

#include "platform/net/NetError.h"

namespace {

// Both numbers stand at positions 2 and 3 of ORC and of OBR, which keeps the two segments in
// agreement.
const QString numeroPedido = QStringLiteral("M829X^MVDPCB_MBODWQ");
const QString numeroExecutante = QStringLiteral("I488L^ZPNKML_UHKTFD");

QString dataHora(const QDateTime& momento)
{
    // An invalid moment leaves the field empty but in its place; 5 March 2024, 14:07:09 becomes
    // "20240305140709".
    return momento.isValid() ? momento.toString(QStringLiteral("yyyyMMddHHmmss")) : QString();
}

QStringList vazios(int quantos)
{
    return QStringList(quantos, QString());
}

QString segmento(const QString& nome, const QStringList& campos)
{
    // campos[0] becomes field 1, except in MSH, where the separator itself counts as MSH-1 and the
    // list therefore starts at MSH-2.
    return nome + u'|' + campos.join(u'|');
}

}  // namespace

QString OrdemWorklistHL7::escapa(const QString& valor)
{
    QString saida;
    saida.reserve(valor.size());
    // A single pass, so the backslashes that an escape adds are not escaped again: "A|B" becomes
    // "A\F\B".
    for (const QChar c : valor) {
        switch (c.unicode()) {
        case '\\': saida += QStringLiteral("\\E\\"); break;
        case '|': saida += QStringLiteral("\\F\\"); break;
        case '^': saida += QStringLiteral("\\S\\"); break;
        case '&': saida += QStringLiteral("\\T\\"); break;
        case '~': saida += QStringLiteral("\\R\\"); break;
        // A raw carriage return would end the segment in the middle of a field.
        case '\r': saida += QStringLiteral("\\X0D\\"); break;
        case '\n': saida += QStringLiteral("\\X0A\\"); break;
        default: saida += c;
        }
    }
    return saida;
}

QStringList OrdemWorklistHL7::segmentos(const DadosOrdemWorklist& d)
{
    const auto e = &OrdemWorklistHL7::escapa;

    // The first entry declares the delimiters and must not go through escapa.
    QStringList msh{QStringLiteral("^~\\&"), "TREVANO", "RADIOLOGIA", "TOVANEWORKLIST", "TOVANEWORKLIST",
                    dataHora(d.dataFat), "", "ORM^O01", e(d.idControle), "P", "2.3.1"};
    msh << vazios(5) << " " << vazios(2);   // MSH-13..17, MSH-18 a blank, MSH-19..20

    // The "^" and "&" between components are added outside e(), which would otherwise escape them
    // as text.
    QStringList pid{"", "", e(d.codigoPac) + "^^^ADT1", "", " & ^" + e(d.nome), e(d.mae) + "& ^ ",
                    d.nascimento.isValid() ? d.nascimento.toString(QStringLiteral("yyyyMMdd")) + "000000" : QString(),
                    e(d.sexo), "", "WH",
                    QStringList{e(d.endereco), e(d.complemento), e(d.cidade), e(d.uf), e(d.cep)}.join(u'^'),
                    "", e(d.telefone), e(d.telefone3)};
    pid << vazios(25);   // PID-15..39

    QStringList orc{"NW", numeroPedido, numeroExecutante, "", "SC", "", "1^ once^^^^S", "",
                    dataHora(d.agoraTransacao), "^" + e(d.operadorSobrenome) + "^" + e(d.operadorNome),
                    "", "", "", "", dataHora(d.agoraEfetivo), "", "^" + e(d.razaoSocial), "", ""};

    // The name is cut to 70 characters before it is escaped; a cut afterwards could split a
    // sequence such as "\T\".
    QStringList obr{"1", numeroPedido, numeroExecutante,
                    "P1^Proce dure 1^ERL_MESA^X1_A1^" + e(d.procedimento.left(70)) + "^DSS_MESA"};
    obr << vazios(8)                                   // OBR-5..12
        << "OBS." << "" << "Radiology^^^^R" << "" << ""  // OBR-13..17
        << e(d.codigoCps) << e(d.codigoCps)            // OBR-18, 19
        << vazios(4) << "CR" << "" << ""               // OBR-20..26
        << "1^once^^^^S" << "" << "" << "WALK"         // OBR-27..30
        << vazios(14);                                 // OBR-31..44

    return {segmento("MSH", msh), segmento("PID", pid), segmento("ORC", orc), segmento("OBR", obr),
            QStringLiteral("ZDS|1.2.1^100^TreVano^DICOM")};
}

QByteArray OrdemWorklistHL7::mensagem(const QStringList& segmentos)
{
    QByteArray texto;
    for (const QString& s : segmentos)
        texto += s.toLatin1() + "\r\n";
    return texto;
}

QString EnvioWorklist::codigoReconhecimento(const QByteArray& resposta)
{
    QByteArray texto = resposta;
    // Brings LF and CR LF down to CR; the empty lines this leaves between segments match nothing
    // below.
    texto.replace('\n', '\r');
    const QList<QByteArray> linhas = texto.split('\r');
    char separador = '|';
    // The reply names its own separator right after "MSH", so it is found before any line is
    // split; without an MSH line "|" stands.
    for (const QByteArray& linha : linhas)
        if (linha.startsWith("MSH") && linha.size() > 3)
            separador = linha.at(3);
    for (const QByteArray& linha : linhas) {
        const QList<QByteArray> campos = linha.trimmed().split(separador);
        // value() gives an empty item when the index is missing, so a bare "MSA" yields an empty
        // code. "MSA|AA|123" yields "AA".
        if (campos.value(0) == "MSA")
            return QString::fromLatin1(campos.value(1).split('^').value(0)).trimmed();
    }
    return {};
}

void EnvioWorklist::envia(const net::mllp::Peer& servidor, const QByteArray& mensagem)
{
    const QByteArray resposta = net::mllp::exchange(servidor, mensagem);
    const QString codigo = codigoReconhecimento(resposta);
    if (codigo == QLatin1String("AA"))
        return;
    // An empty code means no MSA segment, or one without a code; any other code than AA counts as
    // a refusal and is shown to the user.
    if (codigo.isEmpty())
        throw net::NetError(net::NetErrorKind::Protocol,
                            QStringLiteral("A resposta do servidor de worklist não é uma confirmação HL7."));
    throw net::NetError(net::NetErrorKind::Refused,
                        QStringLiteral("O servidor de worklist recusou o pedido (código %1).").arg(codigo));
}
