/*
 * Prints stored images two columns to a page, under a header with the company and the patient. The
 * constructor builds the layout and a base query, and Prepara must then be called to fit the WHERE
 * line to the requested types, open the dataset and fill the captions. While printing, the detail
 * band's hook loads the picture of the current row.
 */
#include "consultation/xRelimagemLaudoPac.h"

#include "core/xSGBD.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"

TImagemLaudo::TImagemLaudo(TDados& dados) : dados_(dados)
{
    using report::px;
    title = QStringLiteral("RelImagem");
    page.setPaper(report::Paper::A4);
    page.margins = {12.7, 7.62, 12.7, 7.62};
    page.columns = 2;
    // The images have their own connection and transaction, apart from the Fatura one that
    // supplies the patient's name in Prepara.
    Imag = std::make_unique<db::DataSet>(SGBD ? SGBD->Imagens : nullptr, SGBD ? SGBD->TransImagens : nullptr);
    Imag->sql().setLines({QStringLiteral("SELECT NOME, IMAGEM, DESCRICAO FROM IMAGENS"), QStringLiteral("WHERE TIPO = :TIPO"),
                          QStringLiteral("ORDER BY CODIGO, NUMERO")});
    setDataSet(Imag.get());
    const qreal w = page.contentWidth();

    report::Band* cabeca = addBand(report::BandType::PageHeader, px(60));
    QRLEmpresa = cabeca->addLabel({0, 0, w, px(20)}, {});
    QRLEmpresa->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    cabeca->addLabel({0, px(24), px(70), px(16)}, QStringLiteral("Paciente:"));
    QRLPaciente = cabeca->addLabel({px(72), px(24), w - px(72), px(16)}, {});
    cabeca->addLabel({0, px(46), w, 1}, {})->frame.top = true;

    report::Band* detalhe = addBand(report::BandType::Detail, px(290));
    // The box ends at 276 (14 + 262) in a band 290 high, which leaves 14 units free above and
    // below it.
    QRImage1 = detalhe->add<report::Picture>(QRectF(px(9), px(14), px(331), px(262)));
    QRImage1->stretch = true;
    QRImage1->keepRatio = true;
    detalhe->beforePrint = [this](report::Band&, bool&) { DetailBand1BeforePrint(); };

    // Every print walks the images from the first row, so a reprint from the preview
    // shows them all again.
    report::Band* rodape = addBand(report::BandType::PageFooter, px(20));
    rodape->add<report::SystemData>(QRectF(0, px(2), px(120), px(16)), report::SystemKind::Time, QStringLiteral("Horário: "));
    rodape->add<report::SystemData>(QRectF(px(125), px(2), px(140), px(16)), report::SystemKind::Date,
                                    QStringLiteral("Data: "));
    rodape->add<report::SystemData>(QRectF(px(270), px(2), px(100), px(16)), report::SystemKind::PageNumber,
                                    QStringLiteral("Página:"));
    QRLUsuario = rodape->addLabel(QRectF(px(375), px(2), px(200), px(16)), {});
    rodape->addLabel(QRectF(w - px(80), px(2), px(80), px(16)), QStringLiteral("RelImagem"))->alignment = Qt::AlignRight;
}

TImagemLaudo::~TImagemLaudo()
{
    // Imag is a member and is destroyed before the base class, so the base must let go of it here
    // or it would hold a dangling pointer while it is torn down.
    setDataSet(nullptr);
}

// Which images print depends on `tipos` alone; `codigopac` serves only to look up the name in the
// header.
void TImagemLaudo::Prepara(const QStringList& tipos, int codigopac)
{
    Imag->close();
    QStringList termos;
    // The first term keeps the plain parameter name and later ones are numbered: three types give
    // "TIPO = :TIPO OR TIPO = :TIPO1 OR TIPO = :TIPO2". The loop that sets the values must build
    // the same names.
    for (int i = 0; i < tipos.size(); ++i)
        termos << (i == 0 ? QStringLiteral("TIPO = :TIPO") : QStringLiteral("TIPO = :TIPO%1").arg(i));
    Imag->sql().setLine(1, QStringLiteral("WHERE ") + (termos.isEmpty() ? QStringLiteral("TIPO = :TIPO") : termos.join(QStringLiteral(" OR "))));
    for (int i = 0; i < tipos.size(); ++i)
        Imag->param(i == 0 ? QStringLiteral("TIPO") : QStringLiteral("TIPO%1").arg(i)).setValue(tipos[i]);
    Imag->open();

    // What the previous print showed goes first.
    QRLEmpresa->caption.clear();
    QRLPaciente->caption.clear();
    QRLUsuario->caption.clear();
    QRImage1->clear();
    if (dados_.Empresas && dados_.Empresas->active() && !dados_.Empresas->isEmpty())
        QRLEmpresa->caption = dados_.Empresas->field(QStringLiteral("RAZAOSOCIAL")).asString();
    const TDados::Conexoes& c = dados_.conexoes();
    QRLPaciente->caption = db::scalar(*c.Fatura, QStringLiteral("SELECT A_NOME FROM PACIENTE WHERE CODIGOPAC = :P"),
                                      {{QStringLiteral("P"), codigopac}}, c.TransFatura)
                               .toString();
    if (dados_.Vendedor && dados_.Vendedor->active() && !dados_.Vendedor->isEmpty())
        QRLUsuario->caption = dados_.Vendedor->field(QStringLiteral("A_NOME")).asString();
}

void TImagemLaudo::DetailBand1BeforePrint()
{
    // Clearing first keeps the previous row's picture from printing again when this row has none.
    QRImage1->clear();
    db::Field* f = Imag->findField(QStringLiteral("IMAGEM"));
    // A row without picture, or whose bytes are no picture, prints an empty box.
    if (f && !f->isNull())
        QRImage1->loadFromData(f->asBytes());
}
