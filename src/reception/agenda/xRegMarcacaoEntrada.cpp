// Typing a booking in the appointment book: Enter walks the edit panel, the focused edit
// is coloured, leaving the patient's key or name checks the day's other bookings and the
// registered patients of that name, and the row is saved or cancelled.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>

#include "data/agenda/xPacienteNaMarcacao.h"
#include "data/xCores.h"
#include "data/xDados.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusChain.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/agenda/xRegMarcacao.h"
#include "reception/agenda/xRegMarcacaoGrade.h"
#include "registry/Pacientes.h"

namespace {

// The focused data-bound edit's background (RGB 213, 255, 250).
const QColor kCorDoFoco = CorBGR(16449493);

bool editando(const db::DataSet& m)
{
    return m.active() && (m.state() == db::State::Edit || m.state() == db::State::Insert);
}

// The edit panel's keys and focus: Enter moves on, entering or leaving an edit keeps the
// professional and recolours, and leaving the patient's key or name runs its checks.
class EntradaDoPainel : public QObject {
public:
    explicit EntradaDoPainel(TRegMarcacao& form) : QObject(&form), form_(form) {}
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        auto* edit = static_cast<ui::DBEdit*>(alvo);
        if (e->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(e)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                ui::focusNextInput(edit);
                return true;
            }
        } else if (e->type() == QEvent::FocusIn) {
            ui::guarded([this] { form_.r_DataEnter(); });
        } else if (e->type() == QEvent::FocusOut) {
            // The exits read the field: the typed text goes in first.
            ui::guarded([&] {
                edit->updateRecord();
                if (edit == form_.r_CodigoPac)
                    form_.r_CodigoPacExit();
                else if (edit == form_.r_Nome || edit == form_.DBEdit3)
                    form_.r_NomeExit();
                form_.r_DataEnter();
            });
        }
        return QObject::eventFilter(alvo, e);
    }

private:
    TRegMarcacao& form_;
};

}  // namespace

void TRegMarcacao::montaEntrada()
{
    auto* entrada = new EntradaDoPainel(*this);
    for (ui::DBEdit* e : findChildren<ui::DBEdit*>())
        e->installEventFilter(entrada);
    if (auto* grade = dynamic_cast<TGradeMarcacao*>(DBGrid1))
        grade->aoSairDaColuna = [this](int coluna) { DBGrid1ColExit(coluna); };

    ui::connect(ActGravar, &QAction::triggered, this, [this] { ActGravarExecute(); });
    ui::connect(ActCancelar, &QAction::triggered, this, [this] { ActCancelarExecute(); });
    ui::connect(w_Post, &QPushButton::clicked, this, [this] { ActGravarExecute(); });
    ui::connect(w_Cancel, &QPushButton::clicked, this, [this] { ActCancelarExecute(); });
    Ajuda->installEventFilter(this);
    // The keys follow the row: Esc stays free for the grid while nothing is being typed.
    auto segueEstado = [this](db::DataSet& d) {
        const bool emEdicao = editando(d);
        ActGravar->setEnabled(emEdicao);
        ActCancelar->setEnabled(emEdicao);
    };
    db::DataSet* marcacao = &*Dados->Marcacao;
    ui::connect(marcacao, &db::DataSet::stateChanged, this, [marcacao, segueEstado] { segueEstado(*marcacao); });
    segueEstado(*marcacao);
}

void TRegMarcacao::PintaEdits()
{
    QWidget* foco = QApplication::focusWidget();
    for (ui::DBEdit* e : findChildren<ui::DBEdit*>()) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, e == foco ? kCorDoFoco : palette().color(QPalette::Base));
        e->setPalette(p);
    }
}

void TRegMarcacao::r_DataEnter()
{
    posicionaMedicos(medicoSelecionado());
    PintaEdits();
}

void TRegMarcacao::r_CodigoPacExit()
{
    db::DataSet& m = *Dados->Marcacao;
    if (!editando(m))
        return;
    const int convenio = m.field(QStringLiteral("CONVENIO")).asInteger();
    if (Dados->Convenio->active() && Dados->Convenio->field(QStringLiteral("CONVENIO")).asInteger() != convenio)
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), convenio);
    const qint64 paciente = m.field(QStringLiteral("CODIGOPAC")).asLargeInt();
    if (paciente != 0) {
        const QStringList outros = agenda::ProfissionaisNoDia(*Dados, paciente, m.field(QStringLiteral("DATA")).asDate(),
                                                              m.field(QStringLiteral("NUMERO")).value());
        QString texto = QStringLiteral("Paciente já Tem Registro\rMarcação nesta Data\r");
        for (const QString& medico : outros) {
            texto += QStringLiteral("Profissioanl: ") + medico;
            ui::Dialogs::message(ui::Confirmation, texto, {ui::Button::Ok});
        }
    }
    // The plan's return visits, as the patient's key was typed; then the book's own check.
    const QString tipo = Dados->Convenio->active() ? Dados->Convenio->field(QStringLiteral("FROMCONVENIO")).asString().trimmed()
                                                   : QString();
    if (paciente != 0 && editando(m) && tipo != QLatin1String("8") && tipo != QLatin1String("10"))
        mostraRevisao();
    VerificaRevisao();
    PintaEdits();
}

// The questions about each registered patient of the typed name; a Yes takes his key and
// the next one is still asked, so the last Yes wins. The panel shows the parents' names
// only from "A" on and ends the mother's line with a blank one.
void TRegMarcacao::perguntaHomonimos(bool doPainel)
{
    db::DataSet& m = *Dados->Marcacao;
    const QString nome = m.field(QStringLiteral("PACIENTE")).asString().trimmed();
    if (m.field(QStringLiteral("CODIGOPAC")).asLargeInt() != 0 || nome.isEmpty())
        return;
    for (const agenda::Homonimo& h : agenda::Homonimos(*Dados, nome)) {
        QString texto = QStringLiteral("Ficha nº: ") + h.codigo.toString() + QStringLiteral("\r");
        if (!h.identidade.isNull())
            texto += QStringLiteral("Identidade: ") + h.identidade.toString() + QStringLiteral("\r");
        const bool pai = doPainel ? h.pai >= QLatin1String("A") : !h.pai.isEmpty();
        const bool mae = doPainel ? h.mae >= QLatin1String("A") : !h.mae.isEmpty();
        if (pai)
            texto += QStringLiteral("Nome do Pai: ") + h.pai + QStringLiteral("\r");
        if (mae)
            texto += QStringLiteral("Nome da Mãe: ") + h.mae + QStringLiteral("\r") + (doPainel ? QStringLiteral("\r") : QString());
        texto += QStringLiteral("Nome já Cadastrado") + QStringLiteral("\r") + QStringLiteral("Paciente é Esse mesmo?");
        if (ui::Dialogs::ask(texto)) {
            if (m.state() == db::State::Browse)
                m.edit();
            m.field(QStringLiteral("CODIGOPAC")).setValue(h.codigo);
        }
    }
}

void TRegMarcacao::r_NomeExit()
{
    perguntaHomonimos(true);
    PintaEdits();
}

void TRegMarcacao::DBGrid1ColExit(int coluna)
{
    posicionaMedicos(medicoSelecionado());
    if (coluna < 0 || coluna >= int(DBGrid1->columns().size()))
        return;
    const QString campo = DBGrid1->columns().at(size_t(coluna))->fieldName.toUpper();
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active() || (campo != QLatin1String("PACIENTE") && campo != QLatin1String("CODIGOPAC")))
        return;
    // A standard consultation may be a free return.
    if (editando(m) && Dados->Convenio->active() &&
        m.field(QStringLiteral("CODIGOAMB")).asString() == Dados->Convenio->field(QStringLiteral("PADRAOCONSULTA")).asString())
        VerificaRevisao();
    if (campo != QLatin1String("PACIENTE"))
        return;
    const QString nome = m.field(QStringLiteral("PACIENTE")).asString().trimmed();
    if (nome.isEmpty() && m.field(QStringLiteral("CODIGOPAC")).asLargeInt() != 0)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Não é Permitido apagar o nome de Paciente Marcado\rporque o "
                                                      "Registro de Marcação possue Codigo de Paciente"));
    if (m.field(QStringLiteral("CODIGOPAC")).asLargeInt() > 0 && editando(m) &&
        parametro("ExibirTelaRevisaoMacNomPac") == QLatin1String("S"))
        VerificaRevisao();
    perguntaHomonimos(false);
}

void TRegMarcacao::limpaRetornoDoCadastro()
{
    if (Cad_Pacientes)
        Cad_Pacientes->w_Voltar->clear();
}

void TRegMarcacao::ActGravarExecute()
{
    limpaRetornoDoCadastro();
    DBGrid1->commitPendingEdit();
    DBGrid1ColExit(DBGrid1->selectedIndex());
    db::DataSet& m = *Dados->Marcacao;
    if (!editando(m))
        return;
    // The professional's box must hold a number: nothing is posted otherwise.
    bool numero = false;
    const int medico = w_Codigo->text().trimmed().toInt(&numero);
    if (!numero)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("'") + w_Codigo->text() + QStringLiteral("' não é um valor inteiro válido"));
    m.field(QStringLiteral("A_MEDICOS")).setValue(medico);
    m.post();
}

void TRegMarcacao::ActCancelarExecute()
{
    NaoConfirmarClick();
    limpaRetornoDoCadastro();
}
