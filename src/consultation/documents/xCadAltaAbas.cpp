// The discharge report's inner tabs as the form draws them, the tab under the mouse
// pointer, the images sheet shown again, and the help page.
#include <QEvent>
#include <QPainter>
#include <QTabWidget>
#include <QToolButton>

#include "printing/xAbasProntuario.h"
#include "consultation/documents/xCadAlta.h"
#include "core/xAjudaOnline.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// The form's page of the maker's online manual.
constexpr int kTopicoAjudaAlta = 233;

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Alta::ligaAbasEAjuda()
{
    if (auto* paginas = qobject_cast<TPaginasProntuario*>(PageControl2)) {
        AbasPageControl2 = paginas->abas();
        AbasPageControl2->setObjectName(QStringLiteral("AbasPageControl2"));
        AbasPageControl2->desenhaAba = [this](QPainter& p, int i, const QRect& r, bool ativa) {
            PageControl2DrawTab(p, i, r, ativa);
        };
        AbasPageControl2->mouseSobre = [this](int i) { PageControl2MouseMove(i); };
        AbasPageControl2->mouseSaiu = [this] { PageControl2MouseLeave(); };
    }
    TabImagens->installEventFilter(this);
    connect(BotaoAjuda, &QToolButton::clicked, this, [this] { ui::guarded([this] { AjudaClick(); }); });
}

void TCad_Alta::PageControl2DrawTab(QPainter& painter, int indice, const QRect& area, bool ativa)
{
    DesenhaAbaColorida(painter, area, PageControl2->tabText(indice), ativa, indice == FHoverIndex, Dados->CorTitulo,
                       Dados->CorDBGridTit);
}

void TCad_Alta::PageControl2MouseMove(int indice)
{
    if (indice == FHoverIndex)
        return;
    FHoverIndex = indice;
    if (AbasPageControl2)
        AbasPageControl2->update();
}

void TCad_Alta::PageControl2MouseLeave()
{
    FHoverIndex = -1;
    if (AbasPageControl2)
        AbasPageControl2->update();
}

bool TCad_Alta::eventFilter(QObject* alvo, QEvent* evento)
{
    if (alvo == TabImagens && evento->type() == QEvent::Show)
        ui::guarded([this] { TabImagensShow(); });
    return ui::EntryForm::eventFilter(alvo, evento);
}

void TCad_Alta::TabImagensShow()
{
    // The change of tab that brings the sheet up replaces this kind at once; it stays
    // only when the sheet comes back with the "Ficha" page.
    if (!BancoImagens || !Alta->active() || Alta->isEmpty() || Alta->state() == db::State::Insert)
        return;
    BancoImagens->AbreImagens(QStringLiteral("cps") + Alta->field(QStringLiteral("CODIGOCPS")).asString());
}

void TCad_Alta::AjudaClick()
{
    AbreAjudaOnline(WS_UNIDADE::kTopicoAjudaAlta);
}
