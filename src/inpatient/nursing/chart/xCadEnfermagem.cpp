// The chart's life: creation, the one window of the run inside the main window, the
// opener's steps, activation, and the keys every tab shares.
#include "inpatient/nursing/chart/xCadEnfermagem.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "inpatient/nursing/xConsultaFrases2.h"
#include "inpatient/nursing/xRotaSepse.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {
TCad_Enfermagem* instancia = nullptr;
}  // namespace WS_UNIDADE
}  // namespace

TCad_Enfermagem::TCad_Enfermagem(TDados& dados, QWidget* parent) : QWidget(parent), dados_(dados)
{
    criando_ = true;
    CriaDados();
    CriaTela();
    CriaEscalas();
    LigaRegrasEvolucao();
    LigaRegrasEventos();
    LeConfiguracao();
    CriaImpressaoEvolucao();
    // The chart starts on the nursing assessment, the physicians' notes of the
    // attendance prepared (not opened yet).
    TabEnfermagem2->setCurrentWidget(Avaliacoes);
    PageControl1->setCurrentWidget(TabEnfermagem);
    Evolucao->close();
    if (TudodoPaciente)
        TudodoPaciente->setChecked(false);
    tipoFiltro_ = QStringLiteral("2");
    condicaoFiltro_ = QStringLiteral("AND ((TIPOMED IS NULL) OR (TIPOMED='0'))");
    filtroPaciente_ = false;
    aplicaFiltro();
    criando_ = false;
    MarcaAbaAtiva();
    VerificaInterconsulta();
    qApp->installEventFilter(this);
}

TCad_Enfermagem::~TCad_Enfermagem()
{
    qApp->removeEventFilter(this);
    if (WS_UNIDADE::instancia == this)
        WS_UNIDADE::instancia = nullptr;
}

TCad_Enfermagem* TCad_Enfermagem::Instancia()
{
    return WS_UNIDADE::instancia;
}

TCad_Enfermagem* TCad_Enfermagem::Abre(QMdiArea& area, TDados& dados)
{
    TCad_Enfermagem*& carta = WS_UNIDADE::instancia;
    if (!carta) {
        carta = new TCad_Enfermagem(dados);
        // No system menu, minimise or close button: the chart stays for the whole run.
        QMdiSubWindow* janela =
            area.addSubWindow(carta, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        janela->setObjectName(QStringLiteral("Cad_Enfermagem"));
        janela->setWindowTitle(carta->windowTitle());
        janela->installEventFilter(carta);
        QObject::connect(&area, &QMdiArea::subWindowActivated, carta, [carta, janela](QMdiSubWindow* ativa) {
            if (ativa == janela)
                ui::guarded([&] { carta->FormActivate(); });
            else
                ui::guarded([&] { carta->FormDeactivate(); });
        });
    }
    QMdiSubWindow* janela = carta->janela();
    janela->showMaximized();
    area.setActiveSubWindow(janela);
    carta->FormActivate();
    carta->AposAbrir();
    return carta;
}

void TCad_Enfermagem::Destroi()
{
    TCad_Enfermagem* carta = WS_UNIDADE::instancia;
    WS_UNIDADE::instancia = nullptr;
    if (!carta)
        return;
    if (QMdiSubWindow* j = carta->janela()) {
        j->removeEventFilter(carta);
        delete j;
    } else {
        delete carta;
    }
}

QMdiSubWindow* TCad_Enfermagem::janela() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

int TCad_Enfermagem::CodigoCPS() const
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active() || cps1.isEmpty())
        return 0;
    return cps1.field(QStringLiteral("CODIGOCPS")).asInteger();
}

bool TCad_Enfermagem::EmEdicao() const
{
    return Evolucao->state() == db::State::Insert || Evolucao->state() == db::State::Edit;
}

void TCad_Enfermagem::ConcluiEdicao(bool gravar)
{
    if (!EmEdicao())
        return;
    if (gravar)
        Evolucao->post();
    else
        Evolucao->cancel();
}

void TCad_Enfermagem::AposAbrir()
{
    for (QCheckBox* c : {TudodoPaciente, CheckBox17, CheckBox18})
        if (c) {
            const QSignalBlocker b(c);
            c->setChecked(false);
        }
    {
        const QSignalBlocker b(PageControl1);
        PageControl1->setCurrentWidget(TabMedica);
    }
    MarcaAbaAtiva();
    PanelBottom->show();
    FiltraEvolucao(QStringLiteral("2"), QStringLiteral("AND ((TIPOMED IS NULL) OR (TIPOMED='1'))"));
}

void TCad_Enfermagem::FormActivate()
{
    for (QPushButton* b : {Incluir, Alterar, Excluir})
        b->setEnabled(true);
    Copiar->show();
    QString uci = QStringLiteral("N");
    BuscaParametro(QStringLiteral("ModeloUCI"), uci);
    if (uci.trimmed() == QLatin1String("S")) {
        PanelBTUCI->show();
        CheckBox6->show();
        cbModelo2->show();
    }
    // Activation always brings the diarist notes of the attendance back.
    {
        const QSignalBlocker b1(PageControl1);
        const QSignalBlocker b2(PageControl2);
        PageControl1->setCurrentWidget(TabMedica);
        PageControl2->setCurrentWidget(TabDiarista);
    }
    if (CheckBox17) {
        const QSignalBlocker b(CheckBox17);
        CheckBox17->setChecked(false);
    }
    MarcaAbaAtiva();
    FiltraEvolucao(QStringLiteral("2"), QStringLiteral("AND TIPOMED='1'"));
    PanelBottom->show();
    AtualizaBotoes();
}

void TCad_Enfermagem::FormDeactivate()
{
    if (Evolucao->state() == db::State::Insert || Evolucao->state() == db::State::Edit)
        Evolucao->post();
}

bool TCad_Enfermagem::BuscaPaciente(const QString& codigocps)
{
    db::Statement q(*Evolucao->database(), Evolucao->transaction());
    q.setSql(QStringLiteral("SELECT P.CODIGOPAC, P.A_NOME, P.CONVENIO, C.CORONAVIRUS, C.CODIGOCPS, C.A_DATAFAT,\n"
                            "C.DATASAIDA, V.A_NOME AS NOMECONVENIO\n"
                            "FROM PACIENTE P INNER JOIN CPS1 C ON (C.CODIGOPAC = P.CODIGOPAC)\n"
                            "LEFT JOIN CONVENIO V ON (V.CONVENIO = C.CONVENIO)\n"
                            "WHERE C.CODIGOCPS = :CODIGOCPS"));
    bool ok = false;
    const int codigo = codigocps.trimmed().toInt(&ok);
    q.param("CODIGOCPS").setValue(ok ? codigo : -1);
    q.execute();
    if (!q.next()) {
        ImagePulmao->hide();
        ImageCovid->hide();
        ui::Dialogs::warning(QStringLiteral("Prontuário não encontrado"));
        return false;
    }
    const QString corona = q.value(3).toString().trimmed();
    q.close();
    ImagePulmao->setVisible(corona == QLatin1String("S"));
    ImageCovid->setVisible(corona == QLatin1String("C"));
    return true;
}

QList<ui::DBRichEdit*> TCad_Enfermagem::EditoresEvolucao() const
{
    QList<ui::DBRichEdit*> editores;
    for (ui::DBRichEdit* e : {w_TextoEnf, w_TextoAnotacao, w_TextoRN, w_Texto2, w_Texto3, w_Texto4, w_TextoNutricao,
                              w_TextoFisio, w_TextoSS, w_TextoPsicologia, w_TextoFono, w_TextoFarmacia, w_TextoOdonto})
        if (e)
            editores.append(e);
    return editores;
}

bool TCad_Enfermagem::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !janela())
        ui::guarded([this] { FormActivate(); });
    return QWidget::event(e);
}

bool TCad_Enfermagem::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Close && watched == janela() && janela()) {
        // The chart is closed only with the program.
        e->ignore();
        return true;
    }
    auto* w = qobject_cast<QWidget*>(watched);
    if (e->type() == QEvent::MouseButtonDblClick && w && isAncestorOf(w)) {
        bool tratado = false;
        for (QObject* o = w; o && o != this && !tratado; o = o->parent())
            ui::guarded([&] { tratado = GraficoDuploClique(o); });
        if (tratado)
            return true;
    }
    if (e->type() != QEvent::KeyPress || !w || !(w == this || isAncestorOf(w)))
        return QWidget::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    bool tratada = false;
    ui::guarded([&] {
        if (w == static_cast<QWidget*>(GridAlergias) && (k->key() == Qt::Key_F1 || k->key() == Qt::Key_Space) &&
            GridAlergias->selectedField() && GridAlergias->selectedField()->fieldName() == QLatin1String("PRINCIPIO")) {
            tratada = true;
            SubstanciaAlergia();
            return;
        }
        if (w == static_cast<QWidget*>(DBGrid17) && k->key() == Qt::Key_F1) {
            tratada = true;
            EscolheDiagnostico();
            return;
        }
        auto* editor = qobject_cast<ui::DBRichEdit*>(w);
        const bool ehEditor = editor && EditoresEvolucao().contains(editor);
        if (k->key() == Qt::Key_F1 && ehEditor && editor != w_TextoNutricao && editor != w_TextoFisio &&
            editor != w_TextoSS && editor != w_TextoFono && editor != w_TextoFarmacia && editor != w_TextoOdonto) {
            tratada = true;
            AbreFrases(editor);
        } else if (k->key() == Qt::Key_F12) {
            tratada = true;
            AuditoriaClick();
        } else if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !ehEditor &&
                   !qobject_cast<ui::DBMemo*>(w) && k->modifiers() == Qt::NoModifier) {
            // Enter moves to the next control, except in the free-text editors.
            tratada = true;
            focusNextChild();
        }
    });
    return tratada || QWidget::eventFilter(watched, e);
}

void TCad_Enfermagem::AbreFrases(ui::DBRichEdit* editor)
{
    if (!ConsultaFrases2)
        ConsultaFrases2 = new TConsultaFrases2(this, Evolucao->database(), Evolucao->transaction());
    ConsultaFrases2->DefineFiltro(ConsultaFrases2->MeusModelos->isChecked(), ConsultaFrases2->MeusModelos->isChecked());
    editorFrases_ = editor;
    if (ui::Modal::exec(*ConsultaFrases2) != QDialog::Accepted)
        return;
    if (!editor->canModify())
        return;
    editor->setFocus();
    editor->paste();
}
