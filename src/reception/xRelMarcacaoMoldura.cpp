/*
 * Builds the parts of the page that the appointment reports share. MontaMoldura adds the title
 * band and the page footer, and keeps pointers to the labels it leaves blank for others to fill:
 * the two dates and two footer texts. Company data and the user's name are not copied here;
 * handlers read them from TDados as each label prints, so TDados must still exist at that time.
 * The two free functions supply header values and a row's note.
 */
#include "reception/xRelMarcacaoMoldura.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/DataPicture.h"
#include "platform/report/Label.h"
#include "platform/report/Report.h"
#include "platform/report/SystemData.h"

QString EmpresaMarcacao(TDados& d, const char* coluna)
{
    db::DataSet* e = d.Empresas;
    // A closed or empty company dataset, or a column it lacks, gives an empty text, so the header
    // prints its captions without values.
    db::Field* f = e && e->active() && !e->isEmpty() ? e->findField(QLatin1String(coluna)) : nullptr;
    return f ? f->asString() : QString();
}

QString ObservacaoMarcacao(db::DataSet& linha)
{
    QString nota = linha.field(QStringLiteral("OBSERVACAO")).asString();
    // Only the end is trimmed: "JEJUM \r\n" becomes "JEJUM", and a note of blanks alone becomes
    // empty. The isEmpty test comes first because back() needs a character.
    while (!nota.isEmpty() && nota.back().isSpace())
        nota.chop(1);
    return nota;
}

void TRelMolduraMarcacao::MontaMoldura(TDados& dados, const QString& titulo, const QString& nome)
{
    using report::px;
    TDados* d = &dados;
    const qreal largura = page.contentWidth();
    auto* t = addBand(report::BandType::Title, px(130));
    t->name = QStringLiteral("QRBand1");
    // Without a company dataset no logo is placed, but the texts keep their offset of px(100).
    if (dados.Empresas)
        t->add<report::DataPicture>(QRectF(0, 0, px(90), px(70)), dados.Empresas, QStringLiteral("LOGO"));
    auto* razao = t->addLabel(QRectF(px(100), 0, largura - px(100), px(24)), {});
    razao->font = report::font(QStringLiteral("Arial"), 16, report::Bold | report::Italic);
    razao->onPrint = [d](report::TextControl&, QString& s) { s = EmpresaMarcacao(*d, "RAZAOSOCIAL"); };
    // The handler keeps coluna as a bare pointer until printing, so pass a string literal or
    // something that lives as long.
    const auto linha = [&](qreal x, qreal y, const char* rotulo, const char* coluna) {
        t->addLabel(QRectF(x, y, px(60), px(14)), QString::fromUtf8(rotulo));
        auto* v = t->addLabel(QRectF(x + px(62), y, px(260), px(14)), {});
        v->onPrint = [d, coluna](report::TextControl&, QString& s) { s = EmpresaMarcacao(*d, coluna); };
    };
    linha(px(100), px(28), "CNPJ:", "CNPJ");
    linha(px(100), px(42), "Endereço:", "ENDERECO");
    linha(px(100), px(56), "Cidade..:", "CIDADE");
    linha(px(440), px(28), "Telefone:", "TELEFONE");
    linha(px(440), px(42), "E-mail..:", "EMAIL");
    w_Titulo = t->addLabel(QRectF(0, px(80), largura, px(20)), titulo);
    w_Titulo->font = report::font(QStringLiteral("Arial"), 12, report::Bold | report::Italic);
    w_Titulo->alignment = Qt::AlignHCenter;
    const qreal x = largura / 2 - px(150);
    t->addLabel(QRectF(x, px(104), px(36), px(14)), QStringLiteral("Data:"));
    t->addLabel(QRectF(x + px(38), px(104), px(20), px(14)), QStringLiteral("de"));
    w_DataInicial = t->addLabel(QRectF(x + px(60), px(104), px(80), px(14)), {});
    t->addLabel(QRectF(x + px(142), px(104), px(22), px(14)), QStringLiteral("até"));
    w_DataFinal = t->addLabel(QRectF(x + px(166), px(104), px(80), px(14)), {});

    rodape_ = addBand(report::BandType::PageFooter, px(18));
    rodape_->name = QStringLiteral("w_Rodape");
    rodape_->add<report::SystemData>(QRectF(0, px(2), px(100), px(14)), report::SystemKind::Time, QStringLiteral("Horário: "));
    rodape_->add<report::SystemData>(QRectF(px(102), px(2), px(100), px(14)), report::SystemKind::Date,
                                      QStringLiteral("Data: "));
    rodape_->add<report::SystemData>(QRectF(px(204), px(2), px(80), px(14)), report::SystemKind::PageNumber,
                                      QStringLiteral("Página:"));
    // The 390 are 290 on the left for time, date and page, and 100 on the right for the report's
    // name. The rest splits 30, 30 and 40 percent: 300 would give 90, 90 and 120.
    const qreal resto = largura - px(390);
    w_Rodape1 = rodape_->addLabel(QRectF(px(290), px(2), resto * 0.3, px(14)), {});
    w_Rodape2 = rodape_->addLabel(QRectF(px(290) + resto * 0.3, px(2), resto * 0.3, px(14)), {});
    auto* usuario = rodape_->addLabel(QRectF(px(290) + resto * 0.6, px(2), resto * 0.4, px(14)), {});
    usuario->onPrint = [d](report::TextControl&, QString& s) {
        db::DataSet* v = d->Vendedor;
        s = v && v->active() && !v->isEmpty() ? v->field(QStringLiteral("A_NOME")).asString() : QString();
    };
    rodape_->addLabel(QRectF(largura - px(100), px(2), px(100), px(14)), nome)->alignment = Qt::AlignRight;
}
