/*
 * Builds and prints a companion's attendance declaration as an RTF block. The opener fills the
 * public strings, Prepara renders, and the beforePrint handler gathers the patient, the attendance
 * and the city from the shared records in Dados. Texto words the declaration with its values
 * already escaped, Conteudo justifies it and wraps it in an RTF document, and emAscii turns the
 * remaining accented characters into escapes. The text is rebuilt on each run, so a kept instance
 * prints the values set last.
 */
#include "billing/internacao/xTermo_AcomDiferenciada1.h"

#include "printing/xImpressoInternacao.h"
#include "billing/internacao/xJustificaRTF.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/RichText.h"
#include "platform/report/Units.h"
#include "platform/richtext/PlainText.h"

using namespace impresso_internacao;

namespace termo_acompanhante {

// Only the length is tested, not that the characters are digits: "12345678901" becomes
// "123.456.789-01", while a value already punctuated has 14 characters and comes back merely
// trimmed.
QString FormataCPF(const QString& cpf)
{
    const QString c = cpf.trimmed();
    if (c.size() != 11)
        return c;
    return c.left(3) + u'.' + c.mid(3, 3) + u'.' + c.mid(6, 3) + u'-' + c.right(2);
}

// Needs a valid date: month() is 0 for an invalid one, which would index before the table.
QString DataPorExtenso(const QDate& dia)
{
    static const char* const kMeses[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                           "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    return QString::number(dia.day()) + QStringLiteral(" de ") + QString::fromUtf8(kMeses[dia.month() - 1])
           + QStringLiteral(" de ") + QString::number(dia.year());
}

}  // namespace termo_acompanhante

namespace {

// A value in bold: escaped for RTF, so that braces and backslashes print as typed.
QString negrito(const QString& valor)
{
    // The value forms an RTF group of its own, so the bold ends at its closing braces and does not
    // spill into the words that follow.
    return QStringLiteral("{\\rtf1\\ansi\\deff0 {\\b ") + QString::fromLatin1(richtext::escapeRtf(valor.trimmed()))
           + QStringLiteral("}}");
}

QString escapado(const QString& valor)
{
    return QString::fromLatin1(richtext::escapeRtf(valor));
}

// The fixed text's characters beyond ASCII as RTF escapes (the block is read as ANSI).
QByteArray emAscii(const QString& rtf)
{
    QByteArray saida;
    for (const QChar c : rtf) {
        // ASCII is copied untouched because by now its braces and backslashes are RTF markup or
        // escapes already made; escaping them again would print them as text.
        if (c.unicode() < 0x80)
            saida.append(char(c.unicode()));
        else
            saida.append(richtext::escapeRtf(QStringView(&c, 1)));
    }
    return saida;
}

}  // namespace

TTermo_AcomDiferenciada1& TTermo_AcomDiferenciada1::Instancia()
{
    return Mantido<TTermo_AcomDiferenciada1>();
}

TTermo_AcomDiferenciada1::TTermo_AcomDiferenciada1()
{
    title = QStringLiteral("Declaração de Comparecimento");
    page.setPaper(report::Paper::A4);
    beforePrint = [this](report::Report&, bool&) { QuickRepBeforePrint(); };
    const qreal w = page.contentWidth() / report::px(1);
    report::Band* cabecalho = addBand(report::BandType::Title, report::px(60));
    rotulo(cabecalho, 0, 0, w, title, 14, true)->alignment = Qt::AlignHCenter;
    rotulo(cabecalho, 0, 34, 80, QStringLiteral("Atendimento:"), 10);
    w_Atendimento = rotulo(cabecalho, 80, 34, 120, QString(), 10, true);
    report::Band* corpo = addBand(report::BandType::Summary, report::px(520));
    Declaracao = corpo->add<report::RichText>(QRectF(0, 0, page.contentWidth(), report::px(420)));
    Declaracao->autoStretch = true;
    rotulo(corpo, w / 2 - 120, 470, 240, QStringLiteral("______________________________________"), 10)->alignment =
        Qt::AlignHCenter;
    rotulo(corpo, w / 2 - 120, 486, 240, QStringLiteral("Assinatura"), 10)->alignment = Qt::AlignHCenter;
}

QString TTermo_AcomDiferenciada1::Texto(const QString& paciente, const QString& cpf, const QString& cidade,
                                        const QDate& hoje) const
{
    const QString inicio = QStringLiteral("Declaro, para os devidos fins, que o(a) Sr(a). ") + negrito(acompanhante)
                           + QStringLiteral(", portador(a) do documento de identificação n° ") + escapado(rg)
                           + QStringLiteral(", compareceu nesta unidade de saúde na qualidade de acompanhante do(a) paciente ")
                           + negrito(paciente) + QStringLiteral(", ");
    // Chooses between the two wordings. With data "05/03/2026", hora "08:00" and an empty data2
    // the text says "no dia 05/03/2026 às 08:00." and hora2 is ignored; with a real data2 it runs
    // from the first date and hour to the second.
    const bool umDia = data2.trimmed().isEmpty() || data2.trimmed() == QLatin1String("30/12/1899");
    QString t;
    if (!umDia)
        t = inicio + QStringLiteral("portador(a) do documento de identificação  C.P.F. n° ")
            + negrito(termo_acompanhante::FormataCPF(cpf)) + QStringLiteral(", ")
            + QStringLiteral("no período compreendido entre o dia ") + escapado(data) + QStringLiteral(" às ")
            + escapado(hora) + QStringLiteral(" até ") + escapado(data2) + QStringLiteral(" às ") + escapado(hora2)
            + QStringLiteral(".\\par\\par ");
    else
        t = inicio + QStringLiteral("portador(a) do documento de identificação C.P.F. n° ")
            + negrito(termo_acompanhante::FormataCPF(cpf)) + QStringLiteral(", ") + QStringLiteral("no dia ")
            + escapado(data) + QStringLiteral(" às ") + escapado(hora) + QStringLiteral(".\\par\\par ");
    // The closing is shared by both wordings. The long date goes in unescaped, so a month such as
    // "Março" relies on emAscii in Conteudo for its accent.
    return t
           + QStringLiteral("Sem mais para o momento, firmamos a presente declaração, para que produza os efeitos "
                            "necessários.\\par\\par ")
           + escapado(cidade.trimmed()) + QStringLiteral(", ") + termo_acompanhante::DataPorExtenso(hoje);
}

QByteArray TTermo_AcomDiferenciada1::Conteudo(const QString& paciente, const QString& cpf, const QString& cidade,
                                              const QDate& hoje) const
{
    // The order matters: justification runs while the fixed text still has its accents as single
    // characters, and only then is the whole converted to ASCII. The spacing is meant for the
    // fixed-pitch font named here; a proportional one would leave the right edge uneven.
    return emAscii(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}\\f0\\fs20 \\par\\par ")
                   + justificacao::Justifica(Texto(paciente, cpf, cidade, hoje)) + QStringLiteral("}"));
}

void TTermo_AcomDiferenciada1::Prepara()
{
    render();
}

void TTermo_AcomDiferenciada1::QuickRepBeforePrint()
{
    // Moves the shared Paciente record to the attendance's patient first; the name and CPF read
    // below would otherwise belong to whichever patient was current.
    Dados->FixaPaciente(texto(*Dados->CPS1, "CODIGOPAC"));
    w_Atendimento->caption = texto(*Dados->CPS1, "CODIGOCPS");
    Declaracao->setContent(Conteudo(texto(*Dados->Paciente, "A_NOME"), texto(*Dados->Paciente, "A_CPF"),
                                    texto(*Dados->Empresas, "CIDADE"), QDate::currentDate()));
}
