/*
 * Keeps a register of prescription templates, edited directly in a grid. GuardaModeloNotaMed opens
 * it from the prescription window, passing the prescription shown there in w_Prescricao. Each
 * showing runs FormActivate, which picks the owner filter and reopens the list. The dataset's
 * events, set in the constructor, fill in the defaults, the audit stamps and the normalised
 * values, while its state changes drive the buttons through AtualizaBotoes.
 */
#include "inpatient/prescription/xPrescricaoModelo.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/xMostraAuditoria.h"
#include "data/xDados.h"
#include "inpatient/prescription/xBotaoNomeado.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/Modal.h"

TPrescricaoModelo::TPrescricaoModelo(TDados& dados, QWidget* parent) : QDialog(parent), dados_(dados)
{
    setObjectName(QStringLiteral("PrescricaoModelo"));
    setWindowTitle(QStringLiteral("Prescrição Medica Modelo"));
    const TDados::Conexoes& c = dados.conexoes();
    ModeloPrescricao = new db::DataSet(c.Fatura, c.TransFatura, this);
    ModeloPrescricao->setObjectName(QStringLiteral("ModeloPrescricao"));
    // The third line is the owner filter FormActivate chooses.
    ModeloPrescricao->sql().setLines({QStringLiteral("SELECT * FROM PRESCRICAOMODELO"),
                                      QStringLiteral("WHERE A_MEDICOS = :A_MEDICOS"), QStringLiteral("ORDER BY TITULO")});
    ModeloPrescricao->setUpdateTable(QStringLiteral("PRESCRICAOMODELO"), QStringLiteral("INDICE"));
    ModeloPrescricao->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_PRESCRICAOMODELO"));
    dados.RegistraChave(*ModeloPrescricao, QStringLiteral("INDICE"));
    DataSource1 = new db::DataSource(ModeloPrescricao, this);

    // The marks are put on in afterOpen because FormActivate closes and reopens the set at each
    // showing, so every opening gets them.
    ModeloPrescricao->afterOpen = [](db::DataSet& ds) {
        for (const char* f : {"PRESCRICAO", "A_MEDICOS", "TITULO"})
            ds.field(QString::fromLatin1(f)).required = true;
    };
    // Runs when a row is started, and reads w_Prescricao at that moment, not when the dialog was
    // built. A user whose MEDICO is 0 stores 0 as owner, which the shared filter of FormActivate
    // finds again.
    ModeloPrescricao->onNewRecord = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("A_MEDICOS")).setValue(dados_.Vendedor->field(QStringLiteral("MEDICO")).asInteger());
        ds.field(QStringLiteral("PRESCRICAO")).setValue(w_Prescricao);
        ds.field(QStringLiteral("TODOS")).setValue(QStringLiteral("N"));
        ds.field(QStringLiteral("USER1")).setValue(dados_.UsuarioLogado());
        // The date goes in with the time at midnight, so the stamp tells the day and not the hour.
        ds.field(QStringLiteral("DATA1")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        // The address is cut to 16 characters and the version to 25 before they reach the fields;
        // the change stamp below uses the same limits.
        ds.field(QStringLiteral("IP")).setValue(IPLocal.left(16));
        ds.field(QStringLiteral("VERSAO")).setValue(VersaoPrograma.left(25));
    };
    // The change stamp has its own fields, so the creation stamp stays as it was. It is set when
    // editing starts, and is therefore dropped with the rest if the user cancels.
    ModeloPrescricao->afterEdit = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("USER2")).setValue(dados_.UsuarioLogado());
        ds.field(QStringLiteral("DATA2")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        ds.field(QStringLiteral("IP1")).setValue(IPLocal.left(16));
        ds.field(QStringLiteral("VERSAO1")).setValue(VersaoPrograma.left(25));
    };
    // "Todos" is one capital letter, however it was typed.
    ModeloPrescricao->beforePost = [](db::DataSet& ds) {
        // " sim " becomes "S" and "n" becomes "N"; a null stays null, and text made of blanks
        // becomes empty.
        db::Field& todos = ds.field(QStringLiteral("TODOS"));
        if (!todos.isNull())
            todos.setValue(todos.asString().trimmed().left(1).toUpper());
    };
    const auto reabre = [this](db::DataSet& ds) { dados_.PacienteAfterPost(ds); };
    ModeloPrescricao->afterPost = reabre;
    ModeloPrescricao->afterDelete = reabre;

    auto* l = new QVBoxLayout(this);
    DBGrid1 = new ui::DBGrid(DataSource1, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditingEnabled(true);
    DBGrid1->addColumn(QStringLiteral("TITULO"), QStringLiteral("Titulo da Prescrição Modelo"), 300);
    DBGrid1->addColumn(QStringLiteral("PRESCRICAO"), QStringLiteral("Prescrição"), 80);
    DBGrid1->addColumn(QStringLiteral("TODOS"), QStringLiteral("Todos"), 50);
    // Colours alternate rows: linha 0 gives 1 and is painted, linha 1 gives 2 and keeps the
    // default colours. The text colour is set along with the background so that it stays readable
    // on the light blue.
    DBGrid1->setCellStyle([](int linha, int, ui::CellStyle& estilo) {
        if ((linha + 1) % 2 == 1) {
            estilo.background = QColor(191, 228, 242);
            estilo.foreground = Qt::black;
        }
    });
    l->addWidget(DBGrid1, 1);
    auto* linha = new QHBoxLayout;
    l->addLayout(linha);
    BotaoNovo = BotaoNomeadoNotaMed(this, linha, QStringLiteral("Click aqui para criar Novo Modelo"), "BotaoNovo");
    linha->addStretch();
    Confirmar = BotaoNomeadoNotaMed(this, linha, QStringLiteral("Confirmar"), "Confirmar");
    NaoConfirmar = BotaoNomeadoNotaMed(this, linha, QStringLiteral("Cancelar"), "NaoConfirmar");
    BotaoAuditoria = BotaoNomeadoNotaMed(this, linha, QStringLiteral("Auditoria"), "BotaoAuditoria");
    Fechar = BotaoNomeadoNotaMed(this, linha, QStringLiteral("Fechar"), "Fechar");
    ui::connect(BotaoNovo, &QPushButton::clicked, this, [this] { NovoClick(); });
    ui::connect(Confirmar, &QPushButton::clicked, this, [this] { ModeloPrescricao->post(); });
    ui::connect(NaoConfirmar, &QPushButton::clicked, this, [this] { ModeloPrescricao->cancel(); });
    ui::connect(BotaoAuditoria, &QPushButton::clicked, this, [this] { AuditoriaClick(); });
    connect(Fechar, &QPushButton::clicked, this, &QDialog::reject);
    // Typing in the grid also puts the dataset in edit state, so the buttons follow the state and
    // not the clicks.
    connect(DataSource1, &db::DataSource::stateChanged, this, [this] { AtualizaBotoes(); });
    resize(560, 380);
}

TPrescricaoModelo::~TPrescricaoModelo() = default;

// Reloads at each showing, because the same dialog object serves again and the list may have
// changed since. The call goes through ui::guarded, as Qt does not support exceptions that leave
// an event handler.
void TPrescricaoModelo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ui::guarded([this] { FormActivate(); });
}

void TPrescricaoModelo::FormActivate()
{
    db::DataSet& m = *ModeloPrescricao;
    // The set must be closed before its text changes and is opened again only once the filter and
    // its parameter are in place.
    m.close();
    const int medico = dados_.Vendedor->field(QStringLiteral("MEDICO")).asInteger();
    if (medico > 0) {
        // Lines count from 0, so 1 is the WHERE line of the text given in the constructor. It is
        // written in both branches, since an earlier showing may have left the other filter there.
        m.sql().setLine(1, QStringLiteral("WHERE A_MEDICOS = :A_MEDICOS"));
        m.param(QStringLiteral("A_MEDICOS")).setValue(medico);
    } else {
        // This filter has no parameter, hence nothing is bound here. Both null and 0 count as
        // having no owner.
        m.sql().setLine(1, QStringLiteral("WHERE A_MEDICOS IS NULL OR A_MEDICOS = 0"));
    }
    m.open();
    // "Todos" offers the template beside the intercurrence entry: the master user's choice.
    DBGrid1->setColumnHidden(2, dados_.UsuarioLogado() != 1);
    AtualizaBotoes();
}

// The new row exists only in the dataset until Confirmar posts it; Cancelar discards it. The focus
// goes to the grid so that the title can be typed at once.
void TPrescricaoModelo::NovoClick()
{
    ModeloPrescricao->append();
    DBGrid1->setFocus();
}

// Shows who created and who last changed the current template. With the list closed or empty there
// is no row to read, so it returns first.
void TPrescricaoModelo::AuditoriaClick()
{
    db::DataSet& m = *ModeloPrescricao;
    if (!m.active() || m.isEmpty())
        return;
    const auto t = [&m](const char* c) { return m.field(QString::fromLatin1(c)).asString(); };
    // A template never changed has a null DATA2, shown as empty text instead of a formatted date.
    const auto data = [&m](const char* c) {
        const db::Field& f = m.field(QString::fromLatin1(c));
        return f.isNull() ? QString() : f.asDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    };
    MostraAuditoria(t("USER1"), t("USER2"), data("DATA1"), data("DATA2"), t("IP"), t("VERSAO"), t("IP1"), t("VERSAO1"));
}

// A new row can be started only from browsing, and confirming or cancelling needs a row being
// inserted or edited. With the dataset closed all three buttons are off.
void TPrescricaoModelo::AtualizaBotoes()
{
    const db::State s = ModeloPrescricao->state();
    const bool editando = s == db::State::Insert || s == db::State::Edit;
    BotaoNovo->setEnabled(s == db::State::Browse);
    Confirmar->setEnabled(editando);
    NaoConfirmar->setEnabled(editando);
}

// Does nothing when the window shows no prescription. The dialog is created on first use as a
// child of the form, which then owns and deletes it; later calls find it by type among the direct
// children.
void GuardaModeloNotaMed(TCad_NotaMed& form)
{
    db::DataSet& n = *form.NotaMed;
    if (!n.active() || n.isEmpty())
        return;
    TPrescricaoModelo* registro = form.findChild<TPrescricaoModelo*>(QString(), Qt::FindDirectChildrenOnly);
    if (!registro)
        registro = new TPrescricaoModelo(form.dados(), &form);
    // Set on every call, because the reused dialog still holds the prescription of the previous
    // one.
    registro->w_Prescricao = n.field(QStringLiteral("A_NOTAMED")).asInteger();
    ui::Modal::exec(*registro);
}
