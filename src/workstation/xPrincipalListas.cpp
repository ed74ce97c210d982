// The work lists of the main window: their tabs, what entering a tab reloads, and the
// search box that several lists share.
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/xRotinasDocumentos.h"
#include "data/xBancoImagensQuadro.h"
#include "platform/ui/CheckDBGrid.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "data/xGradeLista.h"
#include "workstation/xPrincipal.h"

namespace {
namespace WS_UNIDADE {

// Creates the work lists, starts them for the user and turns typing in the shared search box into
// a delayed query or a cursor move. criaListas builds the tabs and connects the signals;
// IniciaListas, which needs them, resets the search and connects tab switching. FiltroBusca and
// the text signal feed the w_Busca handlers. On the inpatient and TabAntigos tabs these only set
// BuscaPendente and ContaBusca, and Timer1Timer runs the search once the count passes 10.
// PageCtlPrincipalChange opens and closes the datasets that the entered tab needs.
const QColor corBuscaComFoco(0xD1, 0xE3, 0xF8);   // 16311249
// The decimal is the same colour with blue in the high byte: 0xC5E2E2 is 12968674.
const QColor corBuscaSemFoco(0xE2, 0xE2, 0xC5);   // 12968674

void pintaFundo(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

// Focus and keys of the search box, the alert editor's focus and the photo's click reach
// the window's handlers.
class FiltroBusca : public QObject {
public:
    FiltroBusca(TPrincipal* principal, QObject* dono) : QObject(dono), principal_(principal) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        // The result is used unchecked, so install this filter on widgets only.
        auto* campo = qobject_cast<QWidget*>(alvo);
        // The photo shares this filter for its click alone; without the exclusion a focus change
        // would recolour it like an edit box.
        if (evento->type() == QEvent::FocusIn && alvo != principal_->ImageFoto) {
            pintaFundo(campo, corBuscaComFoco);
            if (alvo == principal_->w_Busca)
                ui::guarded([this] { principal_->w_BuscaEnter(); });
        } else if (evento->type() == QEvent::FocusOut && alvo != principal_->ImageFoto) {
            pintaFundo(campo, corBuscaSemFoco);
            if (alvo == principal_->w_Busca)
                ui::guarded([this] { principal_->w_BuscaExit(); });
        } else if (evento->type() == QEvent::MouseButtonRelease && alvo == principal_->ImageFoto) {
            ui::guarded([this] { principal_->ImageFotoClick(); });
        } else if (evento->type() == QEvent::KeyPress && alvo == principal_->w_Busca) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            bool consumida = false;
            ui::guarded([&] {
                // Escape is kept from the edit box, since its handler closes the window. Every
                // other key goes on to the box after the handler has seen it.
                consumida = tecla->key() == Qt::Key_Escape;
                principal_->w_BuscaKeyPress(tecla);
            });
            return consumida;
        }
        return QObject::eventFilter(alvo, evento);
    }

private:
    TPrincipal* principal_;
};

}  // namespace WS_UNIDADE
}  // namespace

// The tabs are created before the filters and header styles, which use their controls, and Image3
// is drawn first of all because it is the picture shown for a patient without a photo.
void TPrincipal::criaListas()
{
    using namespace WS_UNIDADE;
    Image3 = QPixmap(60, 70);
    Image3.fill(QColor(0xE0, 0xE0, 0xE0));
    {
        // The inner block ends the painter before the pixmap is used elsewhere. The second ellipse
        // reaches y = 80 on a 70 pixel figure, so its lower part is cut off and it looks like
        // shoulders.
        QPainter p(&Image3);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x90, 0x90, 0x90));
        p.drawEllipse(QRect(18, 10, 24, 24));
        p.drawEllipse(QRect(8, 40, 44, 40));
    }

    criaAbaInternados();
    criaAbaAlas();
    criaAbaEmergencia();
    criaAbaConsultorio();
    criaChamada();
    criaAbaAntigos();
    criaAbaExames();
    criaAbaInterconsulta();
    criaAbaAlerta();
    criaAbaImagens();

    w_Busca->setMaxLength(50);
    auto* filtro = new FiltroBusca(this, this);
    w_Busca->installEventFilter(filtro);
    EditAviso->installEventFilter(filtro);
    wPesqExame->installEventFilter(filtro);
    ui::connect(w_Busca, &QLineEdit::textChanged, this, [this](const QString& texto) {
        // Lower-case input is replaced and the handler returns, because setText has already run it
        // again for the new text; going on would handle one keystroke twice. setText moves the
        // cursor to the end, so its position is put back for edits in the middle of a word.
        const QString maiusculo = texto.toUpper();
        if (maiusculo != texto) {
            const int cursor = w_Busca->cursorPosition();
            w_Busca->setText(maiusculo);   // the change handler runs for the upper-case text
            w_Busca->setCursorPosition(cursor);
            return;
        }
        w_BuscaChange();
    });
    LimparConsultaNome->setToolTip(QStringLiteral("Limpar Consulta (Nome do Pacinte)"));
    ui::connect(LimparConsultaNome, &QPushButton::clicked, this, [this] { LimparConsultaNomeClick(); });
    ui::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    ImageFoto->installEventFilter(filtro);
    if (auto* casa = PanelEscolhePaciente->findChild<QToolButton*>()) {
        casa->setObjectName(QStringLiteral("Casa"));
        casa->setToolTip(QStringLiteral("Tela Inicial"));
        ui::connect(casa, &QToolButton::clicked, this, [this] { CasaClick(); });
    }
    // The hook is filled only once and captures no window. It reloads whichever TPrincipal it is
    // given, so it does not depend on the window that installed it.
    if (!AtualizaEmergencia())
        AtualizaEmergencia() = [](QWidget* dono) {
            if (auto* principal = qobject_cast<TPrincipal*>(dono))
                principal->RecarregaEmergencia();
        };
    ImageFoto->setScaledContents(true);
    ImageFoto->setPixmap(Image3);

    if (Dados) {
        const QString titulo = QStringLiteral("QHeaderView::section { background-color: %1; }")
                                   .arg(Dados->CorDBGridTit.name());
        for (QWidget* g : {static_cast<QWidget*>(DBGridPacientes), static_cast<QWidget*>(DBGridAlas),
                           static_cast<QWidget*>(DBGrid2), static_cast<QWidget*>(DBGrid7),
                           static_cast<QWidget*>(DBGrid8), static_cast<QWidget*>(DBGrid4),
                           static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(DBGrid3),
                           static_cast<QWidget*>(DBGridExamesSolicitados), static_cast<QWidget*>(DBGrid21)})
            g->setStyleSheet(titulo);
    }
}

bool TPrincipal::abaAtiva(QWidget* aba) const
{
    // The null test is needed because currentWidget is null when there are no pages, and a removed
    // tab would then count as active.
    return aba && PageCtlPrincipal->currentWidget() == aba;
}

void TPrincipal::IniciaListas()
{
    // Tabs that the installation or the profile removed took their lists' controls along.
    if (TabEmergencia)
        CondicoesEmergencia();
    // The inpatient list from its first rows, the search reset.
    if (TabListaInternados)
        AbreLeitoPac();
    ContaBusca = 0;
    BuscaPendente = false;
    {
        // Signals are blocked because an empty text would run LimparConsultaNomeClick, which reads
        // the inpatient list a second time and takes the focus.
        const QSignalBlocker bloqueio(w_Busca);
        w_Busca->clear();
    }
    if (abaAtiva(TabEmergencia))
        RecarregaEmergencia();
    if (abaAtiva(PaginaAmbulatorio))
        RecarregaConsultorio();
    if (TabListaInternados)
        DBGridPacientes->AjustaAlturaLinhas(48);
    // A later call refreshes the lists but must not connect again, or each tab switch would reload
    // them twice.
    if (!listasIniciadas_) {
        listasIniciadas_ = true;
        // Tab switches reload the lists from the start of work on: the tabs that the
        // profile removed before it do not open lists of a user not yet known.
        ui::connect(PageCtlPrincipal, &QTabWidget::currentChanged, this, [this] { PageCtlPrincipalChange(); });
        // A click on the inpatient tab already shown reads its list again too.
        ui::connect(PageCtlPrincipal, &QTabWidget::tabBarClicked, this, [this](int indice) {
            if (indice == PageCtlPrincipal->currentIndex() && abaAtiva(TabListaInternados) && LeitoPac->active())
                ReabreLeitoPac();
        });
    }
}

void TPrincipal::PageCtlPrincipalChange()
{
    // Timer2 runs only while the emergency tab is shown: every switch stops it, and that branch
    // alone starts it again.
    Timer2->stop();
    // Past the null test below, a removed tab, whose pointer is null, cannot match any of the
    // comparisons.
    QWidget* aba = PageCtlPrincipal->currentWidget();
    if (!aba)
        return;
    if (aba == TabAlerta) {
        if (NomePaciente->text().isEmpty())
            ui::Dialogs::information(QStringLiteral("Favor Selecionar algum paciente primeiro"));
        return;
    }
    if (aba == TabEmergencia) {
        RecarregaEmergencia();
        Timer2->start();
    } else if (aba == PaginaAmbulatorio) {
        RecarregaConsultorio();
    } else if (aba == TabListaInternados) {
        Panel4->show();
        Alas->close();
        Leitos->close();
        // Read again on every visit, with the search the box still shows: a stay saved
        // since the last reading is listed at once.
        ReabreLeitoPac();
        DBGridPacientes->AjustaAlturaLinhas(48);
    } else if (aba == TabPorAla) {
        if (!Alas->active())
            Alas->open();
        xAlasDataChange();
    } else if (aba == TabAntigos) {
        Panel4->show();
    } else if (aba == TabSheetImag) {
        // This grid belongs to the image frame, and criaListas styles only grids the window holds
        // itself, so its header colour is set on entry.
        if (BancoImagens1->DBGrid4 && Dados)
            BancoImagens1->DBGrid4->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; }")
                                                      .arg(Dados->CorDBGridTit.name()));
        BancoImagens1->AbreImagens(QStringLiteral("medicos") + (Dados ? Dados->medicoatualsistema : QString()));
    } else if (aba == Exames || aba == interconsultageral) {
        Panel4->hide();
        // With the inpatient list closed here, ReabreLeitoPac finds no current row on the next
        // visit: the search is kept, the selected patient is not.
        LeitoPac->close();
        if (!Alas->active())
            Alas->open();
    }
    // Exams are read only for a chosen patient; 0 means none is selected.
    if (aba == Exames && pacienteatual != 0)
        AbreExames();
    if (aba == interconsultageral)
        CarregaListasInterconsulta();
}

// ---------------------------------------------------------------- the search box

void TPrincipal::w_BuscaEnter()
{
    // A running timer is left alone, since start would restart its interval and delay a search
    // already being counted.
    if (!Timer1->isActive())
        Timer1->start();
}

// Leaving the box cancels nothing: a pending search still runs when Timer1 reaches its count.
void TPrincipal::w_BuscaExit() {}

void TPrincipal::w_BuscaKeyPress(QKeyEvent* tecla)
{
    if (tecla->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // The filter calls this before the box handles the key. A key that changes the text sets the
    // count to 0 once more in w_BuscaChange; Enter changes no text, so its 10 survives and the
    // next tick searches.
    BuscaPendente = true;
    ContaBusca = (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) ? 10 : 0;
}

void TPrincipal::w_BuscaChange()
{
    const QString texto = w_Busca->text();
    if (texto.isEmpty()) {
        LimparConsultaNomeClick();
        return;
    }
    // These two lists query the database, so each change restarts the wait and only the text left
    // after the pause is searched.
    if (abaAtiva(TabListaInternados) || abaAtiva(TabAntigos)) {
        ContaBusca = 0;
        BuscaPendente = true;
        return;
    }
    db::DataSet* lista = nullptr;
    if (abaAtiva(TabEmergencia))
        lista = PacientesEmergencia;
    else if (abaAtiva(PaginaAmbulatorio))
        lista = PacientesAmbulatorio;
    if (lista) {
        // The cursor stops on the first patient whose name begins with the text or whose
        // attendance number is the text; without one it ends after the last row.
        if (!lista->active())
            return;
        // The display is frozen while the cursor walks the rows, and both ways out of the loop
        // must release it.
        lista->disableControls();
        try {
            lista->first();
            while (!lista->eof()) {
                // Names match by prefix and case, numbers only in full: "12" stops at attendance
                // 12 but not at 123.
                const QString nome = lista->field(QStringLiteral("A_NOME")).asString();
                if (nome.left(int(texto.size())) == texto ||
                    lista->field(QStringLiteral("CODIGOCPS")).asString() == texto)
                    break;
                lista->next();
            }
        } catch (...) {
            lista->enableControls();
            throw;
        }
        lista->enableControls();
        return;
    }
    if (texto.trimmed().isEmpty())
        LimparConsultaNomeClick();
}

// From a count of 0 the search runs on the eleventh tick. While another tab is shown neither value
// is reset, so the search stays due and runs on the first tick after one of the two tabs becomes
// current.
void TPrincipal::Timer1Timer()
{
    ++ContaBusca;
    if (ContaBusca <= 10 || !BuscaPendente || w_Busca->text().isEmpty())
        return;
    if (abaAtiva(TabListaInternados)) {
        // Both values are cleared before the query, so one that fails is not repeated on each
        // tick, and before the setText below, whose change handler sets BuscaPendente again for
        // the search by name.
        ContaBusca = 0;
        BuscaPendente = false;
        const QString texto = w_Busca->text();
        AbreLeitoPac(texto);
        DBGridPacientes->AjustaAlturaLinhas(48);
        // A number found its attendance: the box takes the patient's name, which pages
        // the list from that name after the pause.
        if (SoNumeros(texto) && !LeitoPac->isEmpty())
            w_Busca->setText(LeitoPac->field(QStringLiteral("NOMEPACIENTE")).asString().trimmed());
    } else if (abaAtiva(TabAntigos)) {
        ContaBusca = 0;
        BuscaPendente = false;
        PesquisaAntigos(w_Busca->text());
    }
}

void TPrincipal::LimparConsultaNomeClick()
{
    {
        // Without the blocker, clearing the box would run w_BuscaChange, which calls this method
        // again for an empty text.
        const QSignalBlocker bloqueio(w_Busca);
        w_Busca->clear();
    }
    if (TabListaInternados) {
        AbreLeitoPac();
        DBGridPacientes->AjustaAlturaLinhas(48);
    }
    w_Busca->setFocus();
}
