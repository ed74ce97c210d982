/*
 * Prints the authorization form for an attendance's diagnostic procedures. Work is split in two:
 * monta() lays out the bands once, from the constructor, and Prepara() later copies the datasets
 * into members. The band callbacks read those members at print time, so Prepara() has to run
 * before printing and again whenever the current attendance changes. The row cursors and the
 * callbacks meet in linha_ and mestre_, the current row indexes, which go back to zero as each run
 * starts.
 */
#include "billing/extratos/xFicha_CPS1.h"

#include <QDateTime>

#include "billing/extratos/xBlocoTexto.h"
#include "billing/extratos/xBlocosAtendimento.h"
#include "printing/xImpressoInternacao.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Units.h"
#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "printing/xCursorLinhas.h"

TFicha_CPS1::TFicha_CPS1(TDados& d) : d_(d)
{
    monta();
}

TFicha_CPS1::~TFicha_CPS1() = default;

// Takes a snapshot of the current CPS1 row and its CPS2 rows. Nothing is printed here, and the
// bands don't go back to these datasets for the procedure lines.
void TFicha_CPS1::Prepara()
{
    blocos_ = extrato::LinhasDosBlocos(extrato::LeBlocosAtendimento(d_, true));
    db::DataSet& cps = *d_.CPS1;
    // A null hour becomes empty text, so the heading still ends in "Hora: " with nothing after it.
    const QString hora = cps.field(QStringLiteral("A_HORA")).isNull()
                             ? QString()
                             : cps.field(QStringLiteral("A_HORA")).asDateTime().time().toString(QStringLiteral("hh:mm"));
    cabecalho_ = {QStringLiteral("Atendimento: ") + impresso_internacao::texto(cps, "CODIGOCPS").trimmed(),
                  QStringLiteral("LAUDO DE AUTORIZAÇÃO PARA DIAGNOSE"),
                  QStringLiteral("Data: ") + impresso_internacao::data(cps, "A_DATAFAT") + QStringLiteral("   Hora: ") + hora};
    // Without this, a second call would append the new procedures to the earlier ones.
    procedimentos_.clear();
    db::DataSet& itens = *d_.CPS2;
    if (!itens.active())
        itens.open();
    // The loop moves the cursor of a dataset that belongs to TDados, so the current row is
    // remembered and restored for its other users.
    const db::Bookmark onde = itens.bookmark();
    itens.disableControls();
    // Both parts are trimmed before joining, so padding can't end up inside the code: "12 " and
    // "345 " give "12345".
    for (itens.first(); !itens.eof(); itens.next())
        procedimentos_.emplace_back(impresso_internacao::texto(itens, "GRUPOSUS").trimmed() +
                                        impresso_internacao::texto(itens, "CODIGOAMB").trimmed(),
                                    impresso_internacao::texto(itens, "NOMEPROCEDIMENTO").trimmed());
    // The position is restored before controls are enabled again, so bound controls don't follow
    // the walk.
    if (itens.bookmarkValid(onde))
        itens.gotoBookmark(onde);
    itens.enableControls();
}

void TFicha_CPS1::monta()
{
    using report::px;
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    page.margins = {8, 8, 8, 8};
    const qreal w = page.contentWidth();

    auto* cab = addBand(report::BandType::PageHeader, 36);
    cab->name = QStringLiteral("QRBand1");
    auto* logo = cab->add<report::Picture>(QRectF(0, 0, 30, 14));
    logo->stretch = true;
    logo->keepRatio = true;
    const impresso::RotulosEmpresa empresa = impresso::criaRotulosEmpresa(*cab, QRectF(32, 0, w - 32, 22), 9);
    auto* titulo = cab->add<report::Memo>(QRectF(0, 23, w, 12));
    titulo->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    // Runs at print time, so the lines come from the latest Prepara() and not from the empty list
    // that exists during layout.
    cab->beforePrint = [=, this](report::Band&, bool&) {
        impresso::preencheEmpresaELogo(d_, empresa, logo);
        titulo->lines = cabecalho_;
    };

    auto* mestre = addBand(report::BandType::Detail, 6);
    mestre->name = QStringLiteral("QRBand2");
    // umaLinha_ holds one element, which makes this band print once, with the procedures as its
    // sub-detail.
    setRows(std::make_unique<CursorDeLinhas<int>>(umaLinha_, mestre_));
    auto* blocos = extrato::BlocoTexto(*mestre, w);
    mestre->beforePrint = [this, blocos](report::Band&, bool&) { blocos->lines = blocos_; };

    auto* det = addSubDetail(20, mestre);
    det->name = QStringLiteral("SubDetServ");
    // With no procedures the band is left out, including its "JUSTIFICATIVA" label.
    det->printIfEmpty = false;
    det->setRows(std::make_unique<CursorDeLinhas<std::pair<QString, QString>>>(procedimentos_, linha_));
    auto* codigo = impresso::rotuloArial(*det, QRectF(0, 0.5, 30, 3.6), {}, 8);
    auto* nome = impresso::rotuloArial(*det, QRectF(32, 0.5, w - 32, 3.6), {}, 8);
    impresso::rotuloArial(*det, QRectF(0, 5, 40, 3.6), QStringLiteral("JUSTIFICATIVA"), 7, report::Bold);
    // linha_ must be a valid index into procedimentos_ here; the sub-detail's cursor is what moves
    // it.
    det->beforePrint = [=, this](report::Band&, bool&) {
        codigo->caption = procedimentos_[linha_].first;
        nome->caption = procedimentos_[linha_].second;
    };

    auto* resumo = addBand(report::BandType::Summary, 14);
    impresso::rotuloArial(*resumo, QRectF(0, 1, 80, 3.6), QStringLiteral("CID:______________________"), 8);
    impresso::rotuloArial(*resumo, QRectF(100, 6, 90, 3.6), QStringLiteral("______________________________________"), 8);
    impresso::rotuloArial(*resumo, QRectF(100, 10, 90, 3.6), QStringLiteral("Assinatura do Paciente"), 7);

    auto* rodape = addBand(report::BandType::PageFooter, 9);
    rodape->name = QStringLiteral("QRBand3");
    auto* data = impresso::rotuloArial(*rodape, QRectF(0, 0.5, w, 3.6), {}, 6);
    impresso::rotuloArial(*rodape, QRectF(0, 4.5, w, 3.6), QStringLiteral("Gerado por: TREVANO"), 5.5)->alignment =
        Qt::AlignHCenter;
    // The clock is read for each footer, so a long run can show different minutes on different
    // pages.
    rodape->beforePrint = [=, this](report::Band&, bool&) {
        const QDateTime agora = QDateTime::currentDateTime();
        data->caption = QStringLiteral("Data: ") + agora.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("   Hora: ") +
                        agora.toString(QStringLiteral("hh:mm")) + QStringLiteral("   Página: ") +
                        QString::number(pageNumber()) + QStringLiteral("   Ficha_CPS1");
    };
    // Puts both cursors back on their first row, so the same report object can be run more than
    // once.
    beforePrint = [this](report::Report&, bool&) { mestre_ = linha_ = 0; };
}
