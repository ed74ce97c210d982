/*
 * Composes the text of three kinds of patient label from values the caller supplies, without
 * touching a printer or the database. Each function builds a list of lines, passes the text values
 * through the cleaner for the label's language, and joins the lines with the same line ending. Two
 * labels are plain text positioned by line count and spaces; the third is a ZPL label positioned
 * by coordinates.
 */
#include "registry/xEtiquetasPaciente.h"

#include "platform/devices/ImpressoraEtiqueta.h"

namespace {
namespace WS_UNIDADE {

const QString kFim = QStringLiteral("\r\n");

// For the plain-text labels; a value going into a ZPL field must pass through zpl instead, since
// each language has its own command characters.
QString texto(const QString& v)
{
    return devices::PortaEtiqueta::limpaValor(v, devices::LinguagemEtiqueta::Texto);
}

QString zpl(const QString& v)
{
    return devices::PortaEtiqueta::limpaValor(v, devices::LinguagemEtiqueta::ZPL);
}

// Gives, for example, "Centro, Salvador/BA CEP:40010000"; the postal code is printed as received,
// without a mask.
QString linhaEndereco(const DadosEtiquetaPaciente& p)
{
    return texto(p.bairro).trimmed() + QStringLiteral(", ") + texto(p.cidade).trimmed() + QLatin1Char('/') +
           texto(p.uf) + QStringLiteral(" CEP:") + texto(p.cep);
}

}  // namespace WS_UNIDADE
}  // namespace

namespace EtiquetasPaciente {

QString Etiqueta2(const DadosEtiquetaPaciente& p, bool simples, const QString& hoje)
{
    namespace d = WS_UNIDADE;
    QStringList l;
    if (!simples) {
        l << d::texto(p.empresa) << QString() << d::texto(p.nome) << QStringLiteral("Data:") + hoje;
        // Five blank lines bring this layout to nine, the same count as the address layout below.
        // Adding or removing a line in one changes how far the paper advances compared with the
        // other.
        for (int i = 0; i < 5; ++i)
            l << QString();
    } else {
        l << d::texto(p.nome) + QStringLiteral(" - ") + d::texto(p.codigopac) << d::texto(p.endereco)
          << d::linhaEndereco(p)
          << QStringLiteral("Nasc.:") + d::texto(p.nasc) + QStringLiteral(" Doc. Id:") + d::texto(p.identidade)
          << QStringLiteral("Pai:") + d::texto(p.pai) << QStringLiteral("Mae:") + d::texto(p.mae)
          << QStringLiteral("Naturalidade:") + d::texto(p.naturalidade) << QString() << QString();
    }
    QString saida;
    for (const QString& linha : l)
        saida += linha + d::kFim;
    return saida;
}

QString EtiquetaConvenio(const DadosEtiquetaPaciente& p)
{
    namespace d = WS_UNIDADE;
    // These control characters switch the printer's pitch and are added outside texto, so the
    // cleaning applies to the values alone. The first line ends in condensed, which therefore
    // stays on for the lines after it.
    const QChar condensado(15), normal(18);
    const QStringList l{
        condensado + QStringLiteral("DATA:") + d::texto(p.data1) + normal + QStringLiteral("  Cod Pac: ") +
            d::texto(p.codigopac) + condensado,
        d::texto(p.nome).left(50).leftJustified(50, QLatin1Char(' ')),
        QStringLiteral("ENDERECO:") + d::texto(p.endereco),
        QString(9, QLatin1Char(' ')) + d::linhaEndereco(p),
        QStringLiteral("SEXO:") + d::texto(p.sexo) + QStringLiteral(" IDADE:") + QString::number(p.idade) +
            QStringLiteral(" anos"),
        QStringLiteral("CONVENIO:") + d::texto(p.convenio),
        QStringLiteral("Titular:") + d::texto(p.segurado).trimmed() + QStringLiteral(" Matr.:") +
            d::texto(p.matricula).trimmed(),
        QString(),
        QString(),
    };
    // The nine lines are joined once and the result doubled, so the two copies cannot differ.
    QString copia;
    for (const QString& linha : l)
        copia += linha + d::kFim;
    return copia + copia;
}

QString EtiquetaSUS(const QString& codigopac, const QString& nome, const QString& matricula, const QString& mae,
                    const QString& nasc, const QString& sexo)
{
    namespace d = WS_UNIDADE;
    // The order matters: ^XA opens the label, each ^FD field runs to its ^FS, and ^XZ closes it.
    // The name is cut to 40 characters after cleaning, so the cut counts only what is printed.
    const QStringList l{
        QStringLiteral("^XA"),
        QStringLiteral("PQ1"),
        QStringLiteral("^LH0,0"),
        QStringLiteral("^FO130,35^B3N,,48^PQ^FD") + d::zpl(codigopac) + QStringLiteral("^FS"),
        QStringLiteral("^FO130,110^AD^FDNome: ") + d::zpl(nome).left(40) + QStringLiteral("^FS"),
        QStringLiteral("^FO130,130^AD^FDCartao SUS: ") + d::zpl(matricula) + QStringLiteral("^FS"),
        QStringLiteral("^FO130,150^AD^FDMae:") + d::zpl(mae) + QStringLiteral("^FS"),
        QStringLiteral("^FO130,170^AD^FDNasc: ") + d::zpl(nasc) + QStringLiteral("    Sexo:") + d::zpl(sexo) +
            QStringLiteral("^FS"),
        QStringLiteral("^LL250"),
        QStringLiteral("^XZ"),
    };
    QString saida;
    for (const QString& linha : l)
        saida += linha + d::kFim;
    return saida;
}

}  // namespace EtiquetasPaciente
