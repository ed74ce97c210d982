/*
 * Builds the page-header and page-footer bands that the printed lists put on their pages, and
 * reruns a list's query before rendering it. Company texts go through one lookup on the current
 * company row, which turns a missing dataset, row or column into an empty string, so a band is
 * still built with blanks in place. Positions are converted with px and right-hand limits come
 * from the page's content width. A report therefore needs its page size and margins settled before
 * its bands are added, and its bands added before it is rendered.
 */
#include "registry/profissionais/xCabecalhoImpressos.h"
#include "data/xCorEmpresa.h"

#include <QColor>

#include <QColor>
#include <QImage>

#include "data/xCores.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Report.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

QString daEmpresa(const char* coluna)
{
    // Dados may not exist yet, so the pointer is tested before the dataset's state. The text
    // returned is the field's display form, not its raw value.
    db::DataSet* e = Dados ? Dados->Empresas : nullptr;
    if (!e || !e->active() || e->isEmpty())
        return {};
    db::Field* f = e->findField(QString::fromLatin1(coluna));
    return f ? f->displayText() : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

QColor CorRelatorioEmpresa()
{
    return LeCorDaEmpresa("CORRELATORIO").ou();
}

report::Band* CabecalhoImpressoProfissional(report::Report& relatorio, const QString& titulo)
{
    namespace d = WS_UNIDADE;
    using report::px;
    const qreal largura = relatorio.page.contentWidth();
    report::Band* b = relatorio.addBand(report::BandType::PageHeader, px(92));
    b->name = QStringLiteral("CabecalhoEmpresa");
    auto* logo = b->add<report::Picture>(QRectF(0, 0, px(80), px(70)));
    logo->name = QStringLiteral("LOGO");
    // The guards of daEmpresa are repeated because the logo needs the field's bytes, not its text.
    // Bytes that do not decode give a null QImage.
    if (Dados && Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty())
        if (db::Field* f = Dados->Empresas->findField(QStringLiteral("LOGO")))
            logo->image = QImage::fromData(f->asBytes());
    auto* razao = b->addLabel(QRectF(px(90), 0, largura - px(90), px(18)), d::daEmpresa("RAZAOSOCIAL"));
    razao->name = QStringLiteral("RazaoSocial");
    razao->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    b->addLabel(QRectF(px(90), px(20), largura - px(90), px(14)),
                QStringLiteral("CNPJ: ") + d::daEmpresa("CNPJ"))->name = QStringLiteral("CNPJ");
    b->addLabel(QRectF(px(90), px(34), largura - px(90), px(14)),
                d::daEmpresa("ENDERECO") + QStringLiteral(" - ") + d::daEmpresa("CIDADE"))->name = QStringLiteral("Endereco");
    b->addLabel(QRectF(px(90), px(48), largura - px(90), px(14)),
                d::daEmpresa("TELEFONE") + QStringLiteral("  ") + d::daEmpresa("EMAIL"))->name = QStringLiteral("TELEFONE");
    auto* t = b->addLabel(QRectF(0, px(72), largura, px(18)), titulo);
    t->name = QStringLiteral("Titulo");
    t->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    t->alignment = Qt::AlignHCenter;
    return b;
}

report::Band* RodapeImpressoProfissional(report::Report& relatorio, const QString& identificador)
{
    using report::px;
    const qreal largura = relatorio.page.contentWidth();
    report::Band* b = relatorio.addBand(report::BandType::PageFooter, px(20));
    b->name = QStringLiteral("Rodape");
    b->add<report::SystemData>(QRectF(0, px(2), px(110), px(16)), report::SystemKind::Time, QStringLiteral("Horário: "));
    b->add<report::SystemData>(QRectF(px(112), px(2), px(130), px(16)), report::SystemKind::Date, QStringLiteral("Data: "));
    b->add<report::SystemData>(QRectF(px(244), px(2), px(90), px(16)), report::SystemKind::PageNumber,
                               QStringLiteral("Página:"));
    const QString empresa = WS_UNIDADE::daEmpresa("RAZAOSOCIAL");
    const QString usuario = Dados && Dados->Vendedor && Dados->Vendedor->active() && !Dados->Vendedor->isEmpty()
                                ? Dados->Vendedor->field(QStringLiteral("A_NOME")).asString()
                                : QString();
    // The label fills the gap between the page number and the identifier. With a content width of
    // 700 px it is 700 - 336 - 110 = 254 wide and ends at 590, 2 px before the identifier at 592.
    b->addLabel(QRectF(px(336), px(2), largura - px(336) - px(110), px(16)), empresa + QStringLiteral("  ") + usuario)
        ->name = QStringLiteral("EmpresaUsuario");
    auto* id = b->addLabel(QRectF(largura - px(108), px(2), px(108), px(16)), identificador);
    id->name = QStringLiteral("Identificador");
    id->alignment = Qt::AlignRight;
    return b;
}

bool PreparaImpressoProfissional(db::DataSet& consulta, report::Report& relatorio)
{
    // Closing first makes open run the query again instead of keeping rows already loaded. On an
    // empty result the dataset stays open and nothing is rendered.
    consulta.close();
    consulta.open();
    if (consulta.isEmpty())
        return false;
    relatorio.render();
    return true;
}
