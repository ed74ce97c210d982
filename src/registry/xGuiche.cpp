/*
 * Issues numbered queue tickets for service counters and prints them. The dialog lists the
 * counters from the shared GUICHE dataset; issuing takes the selected counter and the current
 * patient, advances the counter's number in a transaction of its own, and passes a prepared ticket
 * to the replaceable output function. The same dialog can reset the numbers, filter the list to
 * active counters, or turn into a maximised ticket screen. Because the dataset is shared, its
 * filter and position outlive the dialog.
 */
#include "registry/xGuiche.h"

#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/RetryOnConflict.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "registry/xPacSenha.h"

int EmiteSenhaGuiche(db::Database& banco, int indice, int codigopac, bool prioridade)
{
    // The whole body may run again after a conflict, so it holds only database work inside tr;
    // printing happens in the caller, after the number is final.
    return db::retryOnConflict(banco, 21, [&](db::Transaction& tr) {
        db::Statement conta(banco, &tr);
        // Increment and read are one statement, so two workstations cannot obtain the same number
        // from one read value. NULL or 0 gives 1, 41 gives 42, and 999 wraps round to 1.
        conta.setSql(QStringLiteral("UPDATE GUICHE SET NUMERO = CASE WHEN COALESCE(NUMERO, 0) >= 999 THEN 1\n"
                                    "  ELSE COALESCE(NUMERO, 0) + 1 END\n"
                                    "WHERE INDICE = :INDICE\n"
                                    "RETURNING NUMERO, GUICHE"));
        conta.param(QStringLiteral("INDICE")).setValue(indice);
        conta.execute();
        // No row updated means the counter no longer exists; the exception leaves before any queue
        // entry is written.
        if (conta.rowsAffected() < 1)
            throw db::EngineError(0, 0, QStringLiteral("Guichê não encontrado"));
        const int numero = conta.value(0).toInt();
        const QVariant guiche = conta.value(1);
        // The clock is read once, so DATA (the day at midnight) and DATAUSER1 (the exact moment)
        // cannot fall on different days.
        const QDateTime agora = QDateTime::currentDateTime();
        db::Statement lista(banco, &tr);
        lista.setSql(QStringLiteral("INSERT INTO GUICHELISTA (GUICHE, DATA, DATAUSER1, CODIGOPAC, PRIORIDADE, SENHA)\n"
                                    "VALUES (:GUICHE, :DATA, :DATAUSER1, :CODIGOPAC, :PRIORIDADE, :SENHA)"));
        lista.param(QStringLiteral("GUICHE")).setValue(guiche.isNull() ? QVariant(0) : guiche);
        lista.param(QStringLiteral("DATA")).setValue(QDateTime(agora.date(), QTime(0, 0)));
        lista.param(QStringLiteral("DATAUSER1")).setValue(agora);
        lista.param(QStringLiteral("CODIGOPAC")).setValue(codigopac);
        lista.param(QStringLiteral("PRIORIDADE")).setValue(prioridade ? QStringLiteral("S") : QStringLiteral("N"));
        lista.param(QStringLiteral("SENHA")).setValue(numero);
        lista.execute();
        // The new number and its queue entry are committed together; neither can be stored without
        // the other.
        tr.commit();
        return numero;
    });
}

std::function<void(TPacSenha&)>& TGuiche::SaidaSenha()
{
    // Returned by reference, so assigning to it replaces printing for the whole process. The
    // default prints directly.
    static std::function<void(TPacSenha&)> saida = [](TPacSenha& s) { s.print(); };
    return saida;
}

TGuiche::TGuiche(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Guiche"));
    setWindowTitle(QStringLiteral("Selecionar Guiche"));
    auto* l = new QVBoxLayout(this);
    DBGrid1 = new ui::DBGrid(Dados->xGUICHE, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("NOME"), QStringLiteral("Descrição"), 220);
    DBGrid1->addColumn(QStringLiteral("APELIDO"), QStringLiteral("Apelido"), 100);
    DBGrid1->addColumn(QStringLiteral("NUMERO"), QStringLiteral("Senha"), 60);
    l->addWidget(DBGrid1, 1);
    Painel = new QWidget(this);
    Painel->setObjectName(QStringLiteral("Painel"));
    auto* b = new QHBoxLayout(Painel);
    BitBtn1 = new QPushButton(QStringLiteral("&Imprimir"), Painel);
    BitBtn2 = new QPushButton(QStringLiteral("&Prioridade"), Painel);
    BitBtn3 = new QPushButton(QStringLiteral("&Zerar Painel"), Painel);
    BitBtn4 = new QPushButton(QStringLiteral("&Fechar"), Painel);
    SomenteAtivos = new QCheckBox(QStringLiteral("Somente Ativos"), Painel);
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn1, BitBtn2, BitBtn3, BitBtn4, SomenteAtivos})
        b->addWidget(w);
    l->addWidget(Painel);
    // A plain QWidget has no clicked signal, so presses on the panel are caught through
    // eventFilter.
    Painel->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ui::guarded([this] { Emite(false); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { ui::guarded([this] { Emite(true); }); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { ui::guarded([this] { ZerarClick(); }); });
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    connect(SomenteAtivos, &QCheckBox::toggled, this, [this] { ui::guarded([this] { SomenteAtivosClick(); }); });
}

TGuiche::~TGuiche() = default;

void TGuiche::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ui::guarded([this] { FormActivate(); });
}

bool TGuiche::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Painel && e->type() == QEvent::MouseButtonPress)
        ui::guarded([this] { PainelClick(); });
    // The press is only observed; the event continues to its normal handling.
    return QDialog::eventFilter(watched, e);
}

void TGuiche::FormActivate()
{
    // A dataset that is already open keeps its rows and its current counter.
    if (!Dados->GUICHE->active())
        Dados->GUICHE->open();
}

void TGuiche::SomenteAtivosClick()
{
    db::DataSet& g = *Dados->GUICHE;
    g.close();
    // The filter is changed by rewriting the SQL text line by line, so this depends on the query
    // having select and from as its first two lines and the order clause as its last.
    QStringList linhas = g.sql().lines();
    // Lines: select, from, [where,] order.
    const QString ordem = linhas.last();
    // Cutting back to two lines also removes a WHERE left by an earlier call, so repeated toggling
    // does not pile up conditions. Four lines become two, then three without the filter or four
    // with it.
    while (linhas.size() > 2)
        linhas.removeLast();
    if (SomenteAtivos->isChecked())
        linhas << QStringLiteral("WHERE ATIVO = 'S'");
    linhas << ordem;
    g.sql().setLines(linhas);
    g.open();
}

void TGuiche::Emite(bool prioridade)
{
    db::DataSet& g = *Dados->GUICHE;
    if (!g.active())
        g.open();
    // A ticket needs both a selected counter and a current patient; without either, nothing is
    // issued and no message appears.
    if (g.isEmpty() || !Dados->Paciente->active() || Dados->Paciente->isEmpty())
        return;
    // Key and name are copied now because the refresh below may move the dataset to another row.
    const int indice = g.field(QStringLiteral("INDICE")).asInteger();
    const QString nome = g.field(QStringLiteral("NOME")).asString();
    const int numero =
        EmiteSenhaGuiche(*Dados->conexoes().Fatura, indice, Dados->Paciente->field(QStringLiteral("CODIGOPAC")).asInteger(),
                         prioridade);
    // The number was changed through a separate transaction, so the grid's rows are read again and
    // the selection is put back on the same counter.
    g.refresh();
    g.locate(QStringLiteral("INDICE"), indice);
    // The ticket report is built once and reused; Prepara gives it the values for each ticket.
    if (!PacSenha)
        PacSenha = std::make_unique<TPacSenha>();
    PacSenha->Prepara(nome, numero, prioridade);
    SaidaSenha()(*PacSenha);
}

void TGuiche::ZerarClick()
{
    if (!ui::Dialogs::confirm(QStringLiteral("Você gostaria realmente ZERAR as senhas?")))
        return;
    db::DataSet& g = *Dados->GUICHE;
    if (!g.active())
        g.open();
    // The keys are gathered before any edit, so that posting a row cannot disturb the walk through
    // the dataset. Only listed rows are included: with the active filter on, inactive counters
    // keep their numbers.
    QList<int> indices;
    for (g.first(); !g.eof(); g.next())
        indices << g.field(QStringLiteral("INDICE")).asInteger();
    for (int indice : indices) {
        // A counter that can no longer be found is skipped, and the rest are still reset.
        if (!g.locate(QStringLiteral("INDICE"), indice))
            continue;
        g.edit();
        // After 0 the next ticket issued is number 1.
        g.field(QStringLiteral("NUMERO")).setValue(0);
        g.post();
    }
}

void TGuiche::PainelClick()
{
    // Clicking the panel background leaves only the ticket buttons and the filter box, hiding the
    // reset and close buttons.
    BitBtn3->hide();
    BitBtn4->hide();
    setWindowState(windowState() | Qt::WindowMaximized);
    // Checking the box fires toggled, which reloads the list through SomenteAtivosClick; if it was
    // already checked, no signal is sent and the list stays as it is.
    SomenteAtivos->setChecked(true);
}
