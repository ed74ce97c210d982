/*
 * Prints a single exam label at a chosen place on an A4 sheet by moving the page margins, not the
 * label's fields. mudaTabelaOrigem and Posiciona set the source and the place, and Prepara then
 * fills the captions and renders, so both have to be called before it. QrExames is not filled
 * here: its text is the caller's to set.
 */
#include "printing/labels/xEtiquetaExameModelo2_5cm.h"

#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "printing/labels/xFormaEtiqueta.h"

TEtiquetaExameModelo2_5cm::TEtiquetaExameModelo2_5cm(TDados& dados) : dados_(dados)
{
    title = QStringLiteral("Impressão de Etiqueta");
    page.setPaper(report::Paper::A4);
    // 10.02 and 12 are the values MargemDaPosicao gives for position 1, where the label prints if
    // Posiciona was never called.
    etiqueta::margens(page, 10.02, 0, 12, 0);
    report::Band& b = *addBand(report::BandType::Title, 25);
    const QString times = QStringLiteral("Times New Roman");
    const auto r = [&](qreal x, qreal y, qreal w, const char* texto, const char* nome = nullptr) {
        return etiqueta::rotulo(b, QRectF(x, y, w, 3.8), QString::fromUtf8(texto), times, 9, false, nome);
    };
    QrExames = b.add<report::Memo>(QRectF(0, 0, 96, 7.6));
    QrExames->name = QStringLiteral("QrExames");
    QrExames->font = report::font(times, 9);
    r(0, 8, 11, "Nome:");
    Nome = r(11, 8, 85, "", "Nome");
    r(0, 11.8, 12, "At Dr:");
    Profissional = r(12, 11.8, 84, "", "Profissional");
    r(0, 15.6, 10, "Data:");
    Data = r(10, 15.6, 20, "", "Data");
    r(31, 15.6, 7, "RG:");
    RG = r(38, 15.6, 28, "", "RG");
    r(67, 15.6, 9, "CPS:");
    CPS = r(76, 15.6, 20, "", "CPS");
    r(0, 19.4, 17, "Convênio:");
    Convenio = r(17, 19.4, 45, "", "Convenio");
    r(63, 19.4, 9, "Tipo:");
    Tipo = r(72, 19.4, 24, "", "Tipo");
}

// Takes effect at the next Prepara. The comparison there is exact, so "laudo" would read the
// attendance.
void TEtiquetaExameModelo2_5cm::mudaTabelaOrigem(const QString& tipo)
{
    tipo_ = tipo;
}

std::optional<QPointF> TEtiquetaExameModelo2_5cm::MargemDaPosicao(int posicao)
{
    if (posicao < 1 || posicao > 10)
        return std::nullopt;
    const int i = posicao - 1;
    // Positions run left to right, then down: odd ones at 12, even ones at 112, with a row every
    // 25.4. Position 4 has i = 3, so left is 112 and top is 10.02 + 25.4 = 35.42.
    return QPointF(i % 2 == 0 ? 12 : 112, 10.02 + (i / 2) * 25.4);
}

void TEtiquetaExameModelo2_5cm::Posiciona(int posicao, std::optional<int> aumentoTopo)
{
    const auto m = MargemDaPosicao(posicao);
    if (!m)
        return;
    page.margins.left = m->x();
    // Computed from the position each time, so the increase does not add up over prints: position
    // 3 with 2 gives 37.42 however often it is called.
    page.margins.top = m->y() + (aumentoTopo ? *aumentoTopo : 0);
}

const report::Document& TEtiquetaExameModelo2_5cm::Prepara()
{
    using etiqueta::texto;
    const bool laudo = tipo_ == QLatin1String("Laudo");
    db::DataSet* origem = laudo ? dados_.LCPS1 : dados_.CPS1;
    Nome->caption = texto(origem, "A_NOME");
    Profissional->caption = texto(origem, "NOMEMEDICO");
    Data->caption = etiqueta::data(origem, "A_DATAFAT");
    CPS->caption = texto(origem, "CODIGOCPS");
    RG->caption = texto(dados_.Paciente, "IDENTIDADE");
    Convenio->caption = texto(dados_.Convenio, "A_NOME");
    // Applies to attendance labels with the setting on. The first matching row replaces the
    // professional's name; with no match, the NOMEMEDICO set above stays.
    if (!laudo && etiqueta::sim("ExibirSolicitNaEtiq2_5")) {
        // The requesting professional by the attendance's council number, bound.
        db::Statement q(*dados_.conexoes().Fatura);
        q.setSql(QStringLiteral("SELECT NOME, TIPO, CNPJ, CPF, UF FROM MEDICOSOLICITANTE "
                                "WHERE CRM = :CRM AND TIPO <> 'Cancelado'"));
        q.param(QStringLiteral("CRM")).setValue(texto(dados_.CPS1, "SOLCREMEB"));
        q.execute();
        if (q.next())
            Profissional->caption = q.value(0).toString();
    }
    // An empty or non-numeric code converts to 0 and, like any value other than 2 and 3, prints as
    // "Ambulatório".
    const int plano = texto(dados_.CPS1, "CODIGOPLA").toInt();
    Tipo->caption = plano == 3 ? QStringLiteral("Internamento")
                               : plano == 2 ? QStringLiteral("Emergência") : QStringLiteral("Ambulatório");
    return render();
}
