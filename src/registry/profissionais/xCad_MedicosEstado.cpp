// What the professional registry shows and allows as its record, state, tab and focus
// change: the installation's variants, the user's rights, the buttons by state, the
// lists each tab opens, the focus colours and the keys.
#include "registry/profissionais/xCad_Medicos.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "core/xParametros.h"
#include "core/xRotinasNavegacao.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBImage.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/ExceptionGuard.h"

// Background of the data control that holds the focus; DestacaCampoFocado gives the others
// CorRepouso. The bytes are in RGB order here, so taking over a BGR literal unreversed would swap
// red and blue.
const QColor TCad_Medicos::CorFoco = QColor(0xDF, 0xEE, 0xF7);     // $F7EEDF (BGR)
const QColor TCad_Medicos::CorRepouso = QColor(0xE2, 0xE2, 0xC5);   // $C5E2E2 (BGR)

namespace {
namespace WS_UNIDADE {

// An inactive dataset counts as not being edited, so the navigation keys work on it too.
bool editando(const db::DataSet& ds)
{
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

// Tells which controles_ entries take the focus colours. Check boxes and radio groups are not in
// the list and keep their own background.
bool controleDeDados(QWidget* w)
{
    return dynamic_cast<ui::DBEdit*>(w) || dynamic_cast<ui::DBRichEdit*>(w) || dynamic_cast<ui::DBComboBox*>(w) ||
           dynamic_cast<ui::DBLookupComboBox*>(w) || dynamic_cast<ui::DBImage*>(w) || dynamic_cast<ui::DBMemo*>(w);
}

}  // namespace WS_UNIDADE
}  // namespace

// The installation type as trimmed text, or an empty string while the company record can't be
// read. An empty type equals neither "3" nor "4", so the form then takes the ordinary layout
// instead of failing.
QString TCad_Medicos::TipoInstalacao() const
{
    db::DataSet* empresa = Dados ? Dados->Empresas : nullptr;
    if (!empresa || !empresa->active() || empresa->isEmpty())
        return {};
    return empresa->field(QStringLiteral("TIPOEMPRESA")).asString().trimmed();
}

// Key under which the professional's images are filed: code 57 gives "medicos57", and no current
// professional gives "medicos0". Changing the format would cut the link to images already stored.
QString TCad_Medicos::TipoImagens() const
{
    const QVariant codigo = CodigoAtual();
    return QStringLiteral("medicos") + (codigo.isNull() ? QStringLiteral("0") : codigo.toString());
}

// Adapts the form to the installation. Type "4" shows the Posto panel, relabels the fields and
// hides the fee check box; nothing here puts the labels back, so the type is expected to stay the
// same while the form lives.
void TCad_Medicos::aplicaInstalacao()
{
    namespace d = WS_UNIDADE;
    // The parameter is compared after trimming and raising, so "s " counts as "S". A missing or
    // different value hides the units tab.
    const bool porUnidade = ValorParametro(QStringLiteral("ProducaoPorUnidade")).trimmed().toUpper() == QLatin1String("S");
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetUnidade), porUnidade);
    const QString tipo = TipoInstalacao();
    const bool militar = tipo == QLatin1String("4");
    PainelPosto->setVisible(militar);
    if (militar) {
        DBCheckBoxHonorario->setVisible(false);
        LabelSUS->setText(QStringLiteral("NIP"));
        LabelNome->setText(QStringLiteral("N. Guerra"));
        LabelApelido->setText(QStringLiteral("Nome"));
    }
    RadioCO->setVisible(tipo != QLatin1String("3"));
}

// Opens the lookup lists the form needs from the start, then places it on a professional. The
// detail lists of the tabs wait for PageControl1Change, except for the units, which open here
// under the same parameter that shows their tab.
void TCad_Medicos::abreListas()
{
    namespace d = WS_UNIDADE;
    if (ValorParametro(QStringLiteral("ProducaoPorUnidade")).trimmed().toUpper() == QLatin1String("S"))
        Acesso_Unidade->setActive(true);
    if (TipoInstalacao() == QLatin1String("4"))
        Posto->open();
    // GrupoMed belongs to the shared data module and may already be open for someone else, hence
    // the test.
    if (Dados->GrupoMed && !Dados->GrupoMed->active())
        Dados->GrupoMed->open();
    Especialidade->open();
    TipodeConselho->open();
    QStringList estados;
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT UFSIGLA, UFNOME FROM CADUF ORDER BY UFSIGLA"));
    q.execute();
    // The items join both columns: "SP" and "São Paulo" give "SP - São Paulo". Code that reads the
    // combo back has to expect this form.
    while (q.next())
        estados << q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString();
    q.close();
    ComboUF->setItems(estados);
    // The last professional that exists; none leaves the form without a row.
    const FiltroRegistro ultimo = FiltroUltimoExistente(QStringLiteral("A_MEDICOS"), QStringLiteral("MEDICOS"),
                                                        QStringLiteral("GEN_MEDICOS"), Dados->conexoes().Fatura,
                                                        Dados->conexoes().TransFatura);
    // Goes through reabreNoFiltro, which also refreshes buttons and dependent fields for the row
    // found.
    reabreNoFiltro(ultimo.linha, ultimo.valores);
    PageControl1->setCurrentWidget(Tela1);
}

// Sets the visible tabs from the user's rights and the installation type. It runs on showing and
// again on each activation of the window, so a change made elsewhere is picked up when the user
// comes back.
void TCad_Medicos::FormActivate()
{
    const bool mestre = Dados->UsuarioLogado() == 1;
    const bool inclui = podeIncluir();
    const bool altera = podeAlterar();
    const bool militar = TipoInstalacao() == QLatin1String("4");
    // Both rights are needed: a user who may include but not alter doesn't see Tela2, Tela3 and
    // Tela4. User 1 sees them without either right, as far as the installation type allows.
    const bool abas = mestre || (inclui && altera);
    PageControl1->setTabVisible(PageControl1->indexOf(Tela2), abas && !militar);
    PageControl1->setTabVisible(PageControl1->indexOf(Tela4), abas && !militar);
    PageControl1->setTabVisible(PageControl1->indexOf(Tela3), abas);
    PageControl1->setTabVisible(PageControl1->indexOf(TelaComplementar), !militar);
    if (Dados->GrupoMed && !Dados->GrupoMed->active())
        Dados->GrupoMed->open();
    // The buttons depend on the same rights, so they are worked out again here.
    DataSourceStateChange();
}

// Derives the buttons and the state label from the state of Medicos and the user's rights.
// ActIncluirExecute, ActEditarExecute and ExcluirClick test these buttons before acting, so a
// wrong state here also changes what the actions allow.
void TCad_Medicos::DataSourceStateChange()
{
    // Dataset events can come before the form is ready, so nothing is touched until criado_ is
    // set.
    if (!criado_)
        return;
    const db::State estado = Medicos->state();
    // Inactive counts as browsing so that Incluir stays available on a closed dataset;
    // ActIncluirExecute opens it.
    const bool navegando = estado == db::State::Browse || estado == db::State::Inactive;
    for (QWidget* w : std::initializer_list<QWidget*>{Button1, Button2, Button3, Button4, BotaoCodigo, BotaoNome,
                                                      BotaoCremeb, SpeedButton1, SpeedButton9})
        w->setEnabled(navegando);
    // Altering and deleting need a row to work on; including doesn't.
    const bool temLinha = Medicos->active() && !Medicos->isEmpty();
    Incluir->setEnabled(navegando && podeIncluir());
    Alterar->setEnabled(navegando && temLinha && podeAlterar());
    Excluir->setEnabled(navegando && temLinha && podeExcluir());
    // Confirm and cancel are the reverse of navigation, so the two groups are not enabled
    // together.
    Confirmar->setEnabled(!navegando);
    NaoConfirmar->setEnabled(!navegando);
    IncluirProfissional->setEnabled(navegando && temLinha && podeIncluir());
    switch (estado) {
    case db::State::Edit: Estado->setText(QStringLiteral("Editando...")); break;
    case db::State::Insert: Estado->setText(QStringLiteral("Incluindo...")); break;
    default: Estado->setText(QStringLiteral("Navegando...")); break;
    }
}

// Enables the fields that hang on ATIVO and HONORARIO. With ATIVO "S" and HONORARIO "N", the fee
// check box and the CNPJ can be used but the company can't; with both "N", all three are disabled.
void TCad_Medicos::habilitaDependentes()
{
    if (!criado_ || !Medicos->active())
        return;
    const bool ativo = Medicos->field(QStringLiteral("ATIVO")).asString() == QLatin1String("S");
    const bool honorario = Medicos->field(QStringLiteral("HONORARIO")).asString() == QLatin1String("S");
    DBCheckBoxHonorario->setEnabled(ativo);
    DBEditEmpresa->setEnabled(honorario);
    DBEditCNPJ->setEnabled(ativo || honorario);
}

// Follows a change of record: dependent fields first, then buttons, then images. reabreNoFiltro
// also calls it after each reopening.
void TCad_Medicos::DataSourceDataChange()
{
    if (!criado_)
        return;
    habilitaDependentes();
    DataSourceStateChange();
    db::DataSet* empresa = Dados->Empresas;
    // With BUSCAIMAGEM "S" the images are looked up at each change, because BotaoImagem must show
    // whether there are some. Otherwise they are read only while their tab is in front, which
    // spares a query per record.
    const bool buscaImagem = empresa && empresa->active() && !empresa->isEmpty() &&
                             empresa->field(QStringLiteral("BUSCAIMAGEM")).asString() == QLatin1String("S");
    if (buscaImagem)
        VerificaImagemVinculada();
    else if (PageControl1->currentWidget() == TabSheet1 && BancoImagens1->Imag && BancoImagens1->Imag->database())
        BancoImagens1->AbreImagens(TipoImagens());
}

void TCad_Medicos::VerificaImagemVinculada()
{
    // Disabled first, so that the early return below leaves it off rather than in the state of the
    // previous professional.
    BotaoImagem->setEnabled(false);
    if (!BancoImagens1->Imag || !BancoImagens1->Imag->database() || CodigoAtual().isNull())
        return;
    BancoImagens1->AbreImagens(TipoImagens());
    BotaoImagem->setEnabled(BancoImagens1->Imag->active() && !BancoImagens1->Imag->isEmpty());
}

void TCad_Medicos::DestacaAbaAtiva()
{
    QTabBar* barra = PageControl1->tabBar();
    for (int i = 0; i < barra->count(); ++i)
        barra->setTabTextColor(i, i == PageControl1->currentIndex() ? QColor(Qt::blue) : QColor(Qt::black));
}

// Opens what a tab shows when the user first reaches it, so browsing on the first tab doesn't load
// the detail lists.
void TCad_Medicos::PageControl1Change()
{
    DestacaAbaAtiva();
    QWidget* atual = PageControl1->currentWidget();
    if (atual == Tela3) {
        EspecialMed->setActive(true);
        MedicoCNS->setActive(true);
    } else if (atual == Tela2) {
        AbreHonorarios();
    } else if (atual == Tela4) {
        AbreConvenios();
    } else if (atual == TabSheet1) {
        // Without a current code TipoImagens would give "medicos0", so the images are not opened
        // at all.
        if (BancoImagens1->Imag && BancoImagens1->Imag->database() && !CodigoAtual().isNull()) {
            BancoImagens1->AbreImagens(TipoImagens());
            BancoImagens1->setFocus();
        }
    }
}

// Repaints the whole set instead of just the two controls involved, so the previously focused one
// needn't be remembered. A null focado would put them all in the resting colour.
void TCad_Medicos::DestacaCampoFocado(QWidget* focado)
{
    for (QWidget* w : controles_) {
        if (!WS_UNIDADE::controleDeDados(w))
            continue;
        // The palette is copied, one role is changed and it is set back, which keeps the control's
        // other colours.
        QPalette p = w->palette();
        p.setColor(QPalette::Base, w == focado ? CorFoco : CorRepouso);
        w->setPalette(p);
    }
}

void TCad_Medicos::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The work runs inside ui::guarded because Qt doesn't support exceptions leaving an event
    // handler. The other handlers below do the same.
    ui::guarded([this] { FormActivate(); });
}

void TCad_Medicos::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Qt sends ActivationChange both when the window gains and when it loses activation; only the
    // gain matters here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ui::guarded([this] { FormActivate(); });
}

// Form-level shortcuts. Except for F12, they work only while Medicos is not being edited, so that
// a key can't move away from a half-typed record; in an edit they go on to the base class like
// ordinary keys.
void TCad_Medicos::keyPressEvent(QKeyEvent* event)
{
    const bool navegando = !WS_UNIDADE::editando(*Medicos);
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    bool tratado = true;
    // F7 to F10 choose a page by their distance from F7: F9 gives index 2, the third page. If an
    // action throws, tratado is still true and the key is not handed on.
    ui::guarded([&] {
        if (ctrl && navegando && event->key() == Qt::Key_Down)
            Navega(1);
        else if (ctrl && navegando && event->key() == Qt::Key_Left)
            Navega(2);
        else if (ctrl && navegando && event->key() == Qt::Key_Right)
            Navega(3);
        else if (ctrl && navegando && event->key() == Qt::Key_Up)
            Navega(4);
        else if (navegando && event->key() == Qt::Key_F6)
            BotaoCodigoClick();
        else if (navegando && event->key() == Qt::Key_F3)
            BotaoNomeClick();
        else if (navegando && event->key() >= Qt::Key_F7 && event->key() <= Qt::Key_F10)
            PageControl1->setCurrentIndex(event->key() - Qt::Key_F7);
        else if (event->key() == Qt::Key_F12)
            BotaoAuditoriaClick();
        else
            tratado = false;
    });
    if (!tratado)
        QWidget::keyPressEvent(event);
}

// Watches the form's controls and grids: focus colours, checks on leaving a field, and the picker
// keys. Returning true keeps the event from the control; the focus branches don't return, so the
// control still handles its own focus.
bool TCad_Medicos::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    // controles_ maps column names to widgets, and key(w) searches it backwards. A widget that
    // isn't registered gives an empty name, which is why the size is tested.
    if (event->type() == QEvent::FocusIn && w && controles_.key(w).size() > 0) {
        DestacaCampoFocado(w);
        const QString coluna = controles_.key(w);
        // The list is reloaded each time the field gets the focus during an edit, because the UF
        // may have been changed in the same edit. While browsing, the query is saved.
        if (coluna == QLatin1String("CIDADE") && WS_UNIDADE::editando(*Medicos)) {
            ui::guarded([this] {
                QStringList cidades;
                db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
                q.setSql(QStringLiteral("SELECT MUNNOMEX FROM MUNICIPIO2 WHERE UFSIGLA = :UF ORDER BY MUNNOMEX"));
                q.param(QStringLiteral("UF")).setValue(Medicos->field(QStringLiteral("UF")).asString());
                q.execute();
                while (q.next())
                    cidades << q.value(0).toString();
                q.close();
                ComboCidade->setItems(cidades);
            });
        }
    } else if (event->type() == QEvent::FocusOut && w) {
        const QString coluna = controles_.key(w);
        if (coluna == QLatin1String("A_NOME") || coluna == QLatin1String("TITULO") || coluna == QLatin1String("APELIDO")) {
            ui::guarded([this, w] {
                // The typed text has to reach the record before ChecaNome runs; the control may
                // not have written it yet when the focus leaves. The same order holds for
                // SaidaCremeb.
                if (auto* c = dynamic_cast<ui::DataControl*>(w))
                    c->updateRecord();
                ChecaNome();
            });
        } else if (coluna == QLatin1String("A_CREMEB")) {
            ui::guarded([this, w] {
                if (auto* c = dynamic_cast<ui::DataControl*>(w))
                    c->updateRecord();
                SaidaCremeb();
            });
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == DBImageFoto) {
        ui::guarded([this] { FotoDblClick(); });
        return true;
    } else if (event->type() == QEvent::KeyPress && watched == DBGridEspecialidades) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        db::Field* campo = DBGridEspecialidades->selectedField();
        const bool codigo = campo && campo->fieldName() == QLatin1String("ESPECIALIDADE");
        // Just a bare letter counts: with Shift, Ctrl or Alt held the key is left to the grid. A
        // typed "c" reaches the picker as "C", and F1 sends an empty text.
        const bool letra = tecla->key() >= Qt::Key_A && tecla->key() <= Qt::Key_Z && tecla->modifiers() == Qt::NoModifier;
        // The row must already be in edit or insert. Otherwise the key passes on to the grid.
        if (codigo && WS_UNIDADE::editando(*EspecialMed) && (tecla->key() == Qt::Key_F1 || letra)) {
            const QString texto = letra ? tecla->text().toUpper() : QString();
            ui::guarded([this, texto] { EspecialidadePicker(texto); });
            return true;
        }
    } else if (event->type() == QEvent::KeyPress && (watched == GridProcedimento || watched == GridMatMed) &&
               static_cast<QKeyEvent*>(event)->key() != Qt::Key_Space) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        // Taken here before the grid or the form sees it; in the form, F12 would open the general
        // audit instead of the one for fees.
        if (tecla->key() == Qt::Key_F12 && watched == GridProcedimento) {
            ui::guarded([this] { AuditoriaHonorarioClick(); });
            return true;
        }
        // TeclaHonorario decides: true means it used the key, and false lets the grid have it.
        if (TeclaHonorario(static_cast<ui::DBGrid*>(watched), tecla))
            return true;
    } else if (event->type() == QEvent::KeyPress && watched == GridProcedimento &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        // Space gives the catalogue's lowest code in "Inicial" and its highest in "Final".
        db::Field* campo = GridProcedimento->selectedField();
        if (campo && (campo->fieldName() == QLatin1String("A_CODAMB1") || campo->fieldName() == QLatin1String("A_CODAMB2"))) {
            const bool inicial = campo->fieldName() == QLatin1String("A_CODAMB1");
            ui::guarded([this, inicial] { EspacoNoCodigo(inicial); });
        }
        // Space is swallowed in the other columns of this grid too, not just in the two code
        // columns.
        return true;
    } else if (event->type() == QEvent::KeyPress &&
               (watched == DBGridRestritos || watched == DBGridDefProf4 || watched == DBGridCobranca)) {
        // The three grids share this branch; the picker is given the dataset of the grid that sent
        // the key, so the choice lands in the right list. Unlike the specialties, no edit state is
        // asked for here.
        auto* grade = static_cast<ui::DBGrid*>(watched);
        auto* tecla = static_cast<QKeyEvent*>(event);
        db::Field* campo = grade->selectedField();
        const bool letra = tecla->key() >= Qt::Key_A && tecla->key() <= Qt::Key_Z && tecla->modifiers() == Qt::NoModifier;
        if (campo && campo->fieldName() == QLatin1String("CONVENIO") && grade->dataSet() &&
            (tecla->key() == Qt::Key_F1 || letra)) {
            const QString texto = letra ? tecla->text().toUpper() : QString();
            ui::guarded([this, grade, texto] { ConvenioPicker(*grade->dataSet(), texto); });
            return true;
        }
    } else if (event->type() == QEvent::KeyPress && watched == DBGridUnidades) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            ui::guarded([this] { UnidadePicker(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
