/*
 * Lays out a glasses prescription on a small custom page and fills in whom it is for and who signs
 * it. The constructor draws a grid with one row per eye and registers its value labels in valores
 * by name. Preenche writes the patient, the place and date, and the professional with the
 * signature; it does not touch valores. It needs codigocps set beforehand and leaves the chosen
 * professional's code in autor, or 0 if none was found.
 */
#include "consultation/fichas/xReceitaOculos.h"

#include "data/xDados.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

TReceitaOculos::TReceitaOculos()
{
    using report::px;
    title = QStringLiteral("Receita de Óculos");
    page.setCustomSize(148, 210);
    page.margins = {10, 10, 10, 10};
    const qreal w = page.contentWidth() / px(1);
    // Nothing is placed in this band; it keeps 60 units free at the top of the page.
    addBand(report::BandType::PageHeader, px(60));
    report::Band* det = addBand(report::BandType::Detail, px(30));
    det->addLabel(QRectF(0, px(4), px(40), px(16)), QStringLiteral("Para:"))->font = report::font(QStringLiteral("Arial"), 10);
    paciente = det->addLabel(QRectF(px(42), px(4), px(w - 42), px(16)), QString());
    paciente->name = QStringLiteral("Paciente");
    paciente->font = report::font(QStringLiteral("Arial"), 10, report::Bold);
    report::Band* tabela = det->addChild(px(200));
    tabela->addLabel(QRectF(0, px(4), px(w), px(20)), QStringLiteral("Receita de Óculos"))->font =
        report::font(QStringLiteral("Arial"), 14, report::Bold);
    const QStringList colunas = {QStringLiteral("Esferico"), QStringLiteral("Cilindrico"), QStringLiteral("Eixo"),
                                 QStringLiteral("DNP")};
    const QStringList nomes = {QStringLiteral("w_Esferico"), QStringLiteral("w_Cilindrico"), QStringLiteral("w_Eixo"),
                               QStringLiteral("w_DNP")};
    // The first 80 units hold the eye captions and the rest is split evenly between the four
    // columns. The loops below count to 4 as well, so the two name lists must keep that length.
    const qreal x0 = 80, cw = (w - x0) / 4;
    for (int c = 0; c < 4; ++c)
        tabela->addLabel(QRectF(px(x0 + c * cw), px(34), px(cw), px(16)), colunas.at(c))->alignment = Qt::AlignHCenter;
    const struct {
        const char* olho;
        // Added to the field names to tell the eyes apart: w_Eixo is the right eye's axis and
        // w_Eixo1 the left's.
        const char* sufixo;
        // The rows are 22 apart, the same as the box height, so the boxes of both eyes touch.
        qreal y;
    } linhas[] = {{"Direito", "", 52}, {"Esquerdo", "1", 74}};
    for (const auto& l : linhas) {
        tabela->addLabel(QRectF(0, px(l.y + 3), px(x0), px(16)), QString::fromLatin1(l.olho));
        for (int c = 0; c < 4; ++c) {
            auto* caixa = tabela->add<report::Shape>(QRectF(px(x0 + c * cw), px(l.y), px(cw), px(22)), report::ShapeType::Rectangle);
            (void)caixa;
            report::Label* v = tabela->addLabel(QRectF(px(x0 + c * cw + 2), px(l.y + 3), px(cw - 4), px(16)), QString());
            v->alignment = Qt::AlignHCenter;
            v->name = nomes.at(c) + QString::fromLatin1(l.sufixo);
            // The label's name is also its key, so a renamed field must be renamed wherever it is
            // looked up.
            valores.insert(v->name, v);
        }
    }
    tabela->addLabel(QRectF(px(x0 + cw - 70), px(106), px(68), px(16)), QStringLiteral("Adição Perto"));
    // Stands under the second column. The grid ends at 74 + 22 = 96, which leaves 6 units above
    // this box.
    tabela->add<report::Shape>(QRectF(px(x0 + cw), px(102), px(cw), px(22)), report::ShapeType::Rectangle);
    report::Label* adicao = tabela->addLabel(QRectF(px(x0 + cw + 2), px(105), px(cw - 4), px(16)), QString());
    adicao->name = QStringLiteral("w_AdicaoPerto");
    adicao->alignment = Qt::AlignHCenter;
    valores.insert(adicao->name, adicao);
    tabela->addLabel(QRectF(0, px(136), px(80), px(16)), QStringLiteral("Observação:"));
    report::Label* obs = tabela->addLabel(QRectF(px(80), px(136), px(w - 80), px(60)), QString());
    // Lookups are case-sensitive, so the key must be written exactly like this.
    obs->name = QStringLiteral("W_obS");
    obs->wordWrap = true;
    valores.insert(obs->name, obs);

    report::Band* fim = addBand(report::BandType::Summary, px(150));
    fim->alignToBottom = true;
    Assinatura = fim->add<report::Picture>(QRectF(px((w - 240) / 2), 0, px(240), px(64)));
    // The image is scaled to fit 240 by 64 units without distortion, and the rule at 64 lies
    // directly beneath it.
    Assinatura->stretch = Assinatura->keepRatio = true;
    // Stays off until Preenche finds a signature image to show.
    Assinatura->enabled = false;
    Assinatura->name = QStringLiteral("Assinatura");
    fim->add<report::Shape>(QRectF(px((w - 260) / 2), px(64), px(260), px(4)), report::ShapeType::HorizontalLine);
    const auto centro = [&](qreal y, const char* nome) {
        report::Label* l = fim->addLabel(QRectF(0, px(y), px(w), px(15)), QString());
        l->alignment = Qt::AlignHCenter;
        l->name = QString::fromLatin1(nome);
        return l;
    };
    w_Medico = centro(70, "w_Medico");
    w_Medico->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
    w_Cremeb = centro(86, "w_Cremeb");
    w_Especialidade = centro(102, "w_Especialidade");
    w_Data = centro(124, "w_Data");
}

void TReceitaOculos::Preenche(const DadosFicha& d)
{
    paciente->caption = d.pac("A_NOME");
    // Takes the attendance's own date, so printing it again on another day does not change it.
    w_Data->caption = d.emp("CIDADE") + QStringLiteral(", ") + d.cps("A_DATAFAT");

    // The professional: the author of the attendance's newest document, else the logged
    // user's professional, else the attendance's; the signature is that professional's.
    const QVariantMap documento = LinhaFicha(QStringLiteral("SELECT FIRST 1 A_MEDICOS FROM CPSIMPRESSO WHERE CODIGOCPS = :CODIGOCPS "
                                                            "ORDER BY INDICE DESC"),
                                             {{QStringLiteral("CODIGOCPS"), codigocps}});
    // Without a document row this is an invalid variant, which isNull() reports as well. A stored
    // 0 also counts as no professional, so with 0 here, null for the user and 12 in MEDRESP, the
    // result is 12.
    QVariant medico = documento.value(QStringLiteral("A_MEDICOS"));
    // Without Dados the user step is skipped and the choice passes on to the attendance's
    // professional.
    if ((medico.isNull() || medico.toInt() == 0) && Dados)
        medico = LinhaFicha(QStringLiteral("SELECT MEDICO FROM USUARIOS WHERE CODIGO = :CODIGO"),
                            {{QStringLiteral("CODIGO"), Dados->UsuarioLogado()}})
                     .value(QStringLiteral("MEDICO"));
    if (medico.isNull() || medico.toInt() == 0)
        medico = d.atendimento.value(QStringLiteral("MEDRESP"));
    const ProfissionalFicha p = LeProfissionalFicha(medico);
    // Cleared before the test below, so a form filled a second time cannot keep the previous
    // professional's name or signature when none is found.
    w_Medico->caption.clear();
    w_Cremeb->caption.clear();
    w_Especialidade->caption.clear();
    Assinatura->clear();
    Assinatura->enabled = false;
    autor = p.encontrado ? p.codigo : 0;
    if (!p.encontrado)
        return;
    // The code is compared as trimmed text, so " 23" selects apelido but "023" does not.
    w_Medico->caption = d.conv("FROMCONVENIO").trimmed() == QLatin1String("23") ? p.apelido : p.nome;
    w_Cremeb->caption = ConselhoFicha(p, true, QStringLiteral(":"));
    // The left join keeps the professional's row when no specialty matches; NOME is then null and
    // the caption stays empty.
    w_Especialidade->caption =
        LinhaFicha(QStringLiteral("SELECT E.NOME FROM MEDICOS M LEFT JOIN ESPECIALIDADE E ON (E.CODESP = M.ESPECIAL) "
                                  "WHERE M.A_MEDICOS = :A_MEDICOS"),
                   {{QStringLiteral("A_MEDICOS"), p.codigo}})
            .value(QStringLiteral("NOME"))
            .toString();
    // Without an image the picture remains disabled, as set above, and the rule is left free for
    // signing by hand.
    if (!p.assinatura.isNull()) {
        Assinatura->image = p.assinatura;
        Assinatura->enabled = true;
    }
}
