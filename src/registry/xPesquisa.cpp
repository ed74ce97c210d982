/*
 * One dialog serves three different lists, and Tipo decides which select it runs, which columns it
 * shows and what Codigo returns. Load sets the kind and the database and opens a first list, so it
 * has to come before a search: Pesquisa does nothing while Tipo is 0. After that, typed text goes
 * through Busca, which TempoTimer asks whether a search is due, while the Buscar button calls
 * Pesquisa directly. Both Load and Pesquisa hand their conditions to abre, which completes the
 * select, opens it and rebuilds the grid's columns. The dialog is shared through a global pointer,
 * so whatever one kind changes, the next Load has to set again.
 */
#include "registry/xPesquisa.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/xCaixaAlta.h"
#include "core/xRotinasGrade.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/ExceptionGuard.h"
#include "registry/xListasCEP.h"

TPesquisa* Pesquisa = nullptr;

// The parent counts only on the call that creates the dialog; later calls get the same object and
// their parent is ignored.
TPesquisa* CriaPesquisa(QWidget* parent)
{
    if (!Pesquisa)
        Pesquisa = new TPesquisa(parent);
    return Pesquisa;
}

void DestroiPesquisa()
{
    // The destructor resets the global pointer, so nothing is assigned here; deleting a null
    // pointer does nothing.
    delete Pesquisa;
}

namespace {
namespace WS_UNIDADE {

// The cast gives the parameter a length of its own instead of the searched column's. The 200
// characters include the two wildcards added by contendo, which leaves 198 for the text.
const QString kBusca = QStringLiteral("CAST(:BUSCA AS VARCHAR(200))");

// Wildcards inside the text keep working: "RUA%SUL" becomes "%RUA%SUL%" and finds both pieces in
// that order. An empty text gives "%%", which matches every value that is not null.
QString contendo(const QString& texto)
{
    return QLatin1Char('%') + texto + QLatin1Char('%');
}

}  // namespace WS_UNIDADE
}  // namespace

TPesquisa::TPesquisa(QWidget* parent) : TPesquisaTemporizada(parent)
{
    setObjectName(QStringLiteral("Pesquisa"));
    setWindowTitle(QStringLiteral("Pesquisar . . ."));
    resize(640, 440);
    auto* raiz = new QVBoxLayout(this);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* topo = new QHBoxLayout(Panel1);
    topo->addWidget(new QLabel(QStringLiteral("Procurar por:"), Panel1));
    w_Busca = new QLineEdit(Panel1);
    w_Busca->setObjectName(QStringLiteral("w_Busca"));
    topo->addWidget(w_Busca, 1);
    raiz->addWidget(Panel1);

    PanelCEP = new QFrame(this);
    PanelCEP->setObjectName(QStringLiteral("PanelCEP"));
    auto* cep = new QHBoxLayout(PanelCEP);
    cep->addWidget(new QLabel(QStringLiteral("UF"), PanelCEP));
    ComboBox1 = new QComboBox(PanelCEP);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    cep->addWidget(ComboBox1);
    cep->addWidget(new QLabel(QStringLiteral("Cidade"), PanelCEP));
    ComboBox2 = new QComboBox(PanelCEP);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    cep->addWidget(ComboBox2, 1);
    Buscar = new QPushButton(QStringLiteral("Buscar"), PanelCEP);
    // Without this, Enter with the focus on Buscar would press it instead of the default "&Ok".
    Buscar->setAutoDefault(false);
    cep->addWidget(Buscar);
    PanelCEP->hide();
    raiz->addWidget(PanelCEP);

    // Dados may be null here, and the dataset is then built without a connection. Load sets the
    // database and the transaction again before anything is opened.
    qPesquisa = new db::DataSet(Dados ? Dados->conexoes().Fatura : nullptr,
                                Dados ? Dados->conexoes().TransFatura : nullptr, this);
    qPesquisa->setObjectName(QStringLiteral("qPesquisa"));
    DataSource1 = new db::DataSource(qPesquisa, this);
    DBGrid1 = new ui::DBGrid(DataSource1, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->allowAppend = false;
    DBGrid1->setGridReadOnly(true);
    DBGrid1->setEditingEnabled(false);
    DBGrid1->setRowSelect(true);
    raiz->addWidget(DBGrid1, 1);
    PintaLinhaGrid(*DBGrid1);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("&Fechar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    rodape->addWidget(BitBtn1);
    rodape->addWidget(BitBtn2);
    raiz->addLayout(rodape);

    ui::connect(BitBtn1, &QPushButton::clicked, this, [this] { done(1); });
    ui::connect(BitBtn2, &QPushButton::clicked, this, [this] { done(3); });
    ui::connect(Buscar, &QPushButton::clicked, this, [this] { Pesquisa(); });
    // Changing the state reloads the cities, so the city combo does not keep those of another
    // state.
    ui::connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox2Refresh(); });
    // Typing only marks the text as changed; the query waits for a timer tick, so a keystroke does
    // not run a select by itself.
    ui::connect(w_Busca, &QLineEdit::textChanged, this, [this] { Busca.Alterou(); });
    MaiusculasAoDigitar(w_Busca);
    DBGrid1->onDblClick = [this](ui::DBGrid&) { done(1); };
    w_Busca->installEventFilter(this);
}

TPesquisa::~TPesquisa()
{
    // The parent may also delete the dialog, without DestroiPesquisa. Clearing the pointer here
    // makes the next CriaPesquisa build a new dialog rather than return a dead one. The "::" is
    // needed because the method Pesquisa hides the global of the same name.
    if (::Pesquisa == this)
        ::Pesquisa = nullptr;
}

// ---------------------------------------------------------------- kinds

void TPesquisa::Load(int tipo, const QString& procedimento)
{
    namespace d = WS_UNIDADE;
    qPesquisa->close();
    qPesquisa->sql().clear();
    // Set on every Load because kind 3 moves this same dataset to the postal-code database;
    // without it, kind 1 or 2 loaded after kind 3 would query the wrong one.
    qPesquisa->setDatabase(Dados ? Dados->conexoes().Fatura : nullptr);
    qPesquisa->setTransaction(Dados ? Dados->conexoes().TransFatura : nullptr);
    // Both are kept for later searches and must be set before abre, which reads them to build the
    // select.
    procedimento_ = procedimento;
    Tipo = tipo;
    if (tipo == 1) {
        // The latest competence is that of the whole table, not of this procedure. If the table
        // goes up to 202302 and the procedure has rows only in 202301, the list is empty.
        db::DataSet ultima(qPesquisa->database(), qPesquisa->transaction());
        ultima.sql().setLines(
            {QStringLiteral("SELECT FIRST 1 DT_COMPETENCIA FROM RL_PROCEDIMENTO_SERVICO ORDER BY DT_COMPETENCIA DESC")});
        ultima.open();
        competencia_ = ultima.isEmpty() ? QString() : ultima.field(QStringLiteral("DT_COMPETENCIA")).asString();
        ultima.close();
        abre({}, {});
    } else if (tipo == 2) {
        abre({}, {});
    } else if (tipo == 3) {
        qPesquisa->setDatabase(BancoCEP());
        qPesquisa->setTransaction(TransacaoCEP());
        QStringList condicoes;
        QVariantMap valores;
        const QString uf = ComboBox1->currentText().trimmed();
        condicoes << QStringLiteral("UPPER(a.UFE_SG) = CAST(:UF AS VARCHAR(10))");
        // On a first Load the combo is still empty, as FormActivate fills it, so the company's
        // state stands in for the choice.
        valores.insert(QStringLiteral("UF"), (uf.isEmpty() ? UFEmpresa() : ComboBox1->currentText()).toUpper());
        const QString cidade = ComboBox2->currentText().trimmed();
        if (!cidade.isEmpty()) {
            condicoes << QStringLiteral("UPPER(a.LOC_NO) = CAST(:CIDADE AS VARCHAR(200))");
            valores.insert(QStringLiteral("CIDADE"), ComboBox2->currentText().toUpper());
        } else {
            // With no city chosen, the company's city is looked for as a piece of the name, while
            // a chosen city must match whole. Pesquisa differs: there a blank city adds no
            // condition at all.
            condicoes << QStringLiteral("UPPER(a.LOC_NO) LIKE CAST(:CIDADE AS VARCHAR(200))");
            valores.insert(QStringLiteral("CIDADE"), d::contendo(CidadeEmpresa().toUpper()));
        }
        abre(condicoes, valores);
        update();
    }
}

// Completes the select of the current Tipo. The values come by copy because kinds 1 and 2 add
// their own to them. The WHERE is written unconditionally, so kind 3 callers must pass at least
// one condition; the other kinds always add the procedure.
void TPesquisa::abre(const QStringList& condicoes, QVariantMap valores)
{
    QStringList linhas;
    QStringList todas = condicoes;
    if (Tipo == 1) {
        linhas << QStringLiteral("SELECT t.CO_SERVICO AS CODIGO, t.NO_SERVICO, t.DT_COMPETENCIA")
               << QStringLiteral("FROM RL_PROCEDIMENTO_SERVICO r")
               << QStringLiteral("INNER JOIN TB_SERVICO t ON (t.CO_SERVICO = r.CO_SERVICO AND t.DT_COMPETENCIA = r.DT_COMPETENCIA)");
        todas.prepend(QStringLiteral("r.DT_COMPETENCIA = CAST(:COMPETENCIA AS VARCHAR(10))"));
        todas.prepend(QStringLiteral("r.CO_PROCEDIMENTO = CAST(:PROCEDIMENTO AS VARCHAR(20))"));
        valores.insert(QStringLiteral("PROCEDIMENTO"), procedimento_);
        // An empty competence is bound as NULL, and a comparison with NULL is never true, so the
        // list opens with no rows.
        valores.insert(QStringLiteral("COMPETENCIA"), competencia_.isEmpty() ? QVariant() : QVariant(competencia_));
    } else if (Tipo == 2) {
        linhas << QStringLiteral("SELECT c.CO_CLASSIFICACAO AS CODIGO, c.NO_CLASSIFICACAO FROM RL_PROCEDIMENTO_SERVICO r")
               << QStringLiteral("INNER JOIN TB_SERVICO_CLASSIFICACAO c ON (r.CO_SERVICO = c.CO_SERVICO)");
        todas.prepend(QStringLiteral("r.CO_PROCEDIMENTO = CAST(:PROCEDIMENTO AS VARCHAR(20))"));
        valores.insert(QStringLiteral("PROCEDIMENTO"), procedimento_);
    } else {
        linhas << QStringLiteral("SELECT a.UFE_SG, a.LOG_NO, a.BAI_NO, a.LOC_NO, a.CEP FROM CEP a");
    }
    linhas << QStringLiteral("WHERE ") + todas.join(QStringLiteral(" AND "));
    // The joins can repeat a code, once for each matching row; grouping by the selected columns
    // leaves one row for each distinct combination.
    if (Tipo == 1)
        linhas << QStringLiteral("GROUP BY t.CO_SERVICO, t.NO_SERVICO, t.DT_COMPETENCIA");
    else if (Tipo == 2)
        linhas << QStringLiteral("GROUP BY c.CO_CLASSIFICACAO, c.NO_CLASSIFICACAO");

    // Lives until the method returns, so closing, reopening and changing the columns happen under
    // the same pause.
    const RepinturaSuspensa repintura(DBGrid1);
    qPesquisa->close();
    qPesquisa->sql().setLines(linhas);
    // Each key must be a parameter named in the select just set. Binding the values keeps a quote
    // typed in the box from becoming part of the SQL.
    for (auto it = valores.begin(); it != valores.end(); ++it)
        qPesquisa->param(it.key()).setValue(it.value());
    qPesquisa->open();
    // Comes after the open because the kind 3 branch looks up the CEP field of the new result to
    // give it its mask.
    colunasDoTipo();
}

// Builds the whole set of columns anew, since the kinds share no layout. The field names must
// match the names and aliases selected in abre; DT_COMPETENCIA is selected for kind 1 but has no
// column.
void TPesquisa::colunasDoTipo()
{
    std::vector<std::unique_ptr<ui::GridColumn>> novas;
    auto coluna = [&](const char* campo, const char* titulo, int largura) {
        novas.push_back(std::make_unique<ui::GridColumn>(QLatin1String(campo), QString::fromUtf8(titulo), largura));
    };
    if (Tipo == 1) {
        coluna("CODIGO", "Codigo", 50);
        coluna("NO_SERVICO", "Descrição", 300);
    } else if (Tipo == 2) {
        coluna("CODIGO", "Codigo", 50);
        coluna("NO_CLASSIFICACAO", "Descrição", 300);
    } else {
        coluna("UFE_SG", "UF", 32);
        coluna("LOG_NO", "Logradouro", 230);
        coluna("BAI_NO", "Bairro", 110);
        coluna("LOC_NO", "Cidaded", 110);
        coluna("CEP", "CEP", 94);
        if (db::Field* cep = qPesquisa->findField(QStringLiteral("CEP"))) {
            cep->editMask = QStringLiteral("99\\.999\\-999;0;_");
            // Changes only the text displayed; the field's value stays as read, and Codigo relies
            // on that.
            cep->onGetText = [](db::Field&, QString& texto, bool) {
                texto = ui::EditMask(QStringLiteral("99\\.999\\-999;0;_")).textFor(texto);
            };
        }
    }
    DBGrid1->gridModel()->setColumns(std::move(novas));
}

int TPesquisa::Codigo() const
{
    // No open list, an empty one and a null code all give 0, so a caller can take 0 as no choice.
    if (!qPesquisa->active() || qPesquisa->isEmpty())
        return 0;
    const QString campo = Tipo == 3 ? QStringLiteral("CEP") : QStringLiteral("CODIGO");
    db::Field* f = qPesquisa->findField(campo);
    if (!f || f->isNull())
        return 0;
    // The stored value, not the text shown: "40.000-000" is 40000000.
    return SoDigitos(f->value().toString()).toInt();
}

// ---------------------------------------------------------------- activation and search

void TPesquisa::FormActivate()
{
    Tempo->start();
    Busca.Reinicia();
    w_Busca->setFocus();
    if (Tipo != 3) {
        PanelCEP->hide();
        return;
    }
    PanelCEP->show();
    CarregaEstadosCEP(*ComboBox1);
    // Called even though the state combo's signal also loads the cities: that signal comes only
    // when the index changes.
    CarregaCidadesCEP(*ComboBox2, ComboBox1->currentText());
}

void TPesquisa::ComboBox2Refresh()
{
    CarregaCidadesCEP(*ComboBox2, ComboBox1->currentText());
}

void TPesquisa::Pesquisa()
{
    namespace d = WS_UNIDADE;
    const QString texto = w_Busca->text();
    QStringList condicoes;
    QVariantMap valores;
    if (Tipo == 1 || Tipo == 2) {
        condicoes << (Tipo == 1 ? QStringLiteral("UPPER(t.NO_SERVICO) LIKE ") : QStringLiteral("UPPER(c.NO_CLASSIFICACAO) LIKE ")) +
                         d::kBusca;
        // The column is upper-cased in the SQL but the text is bound as typed, so the match relies
        // on the capitals MaiusculasAoDigitar gives the box.
        valores.insert(QStringLiteral("BUSCA"), d::contendo(texto));
    } else if (Tipo == 3) {
        condicoes << QStringLiteral("UPPER(a.UFE_SG) = CAST(:UF AS VARCHAR(10))");
        valores.insert(QStringLiteral("UF"), TiraAcentos(ComboBox1->currentText()).toUpper());
        const QString cidade = ComboBox2->currentText();
        if (!cidade.trimmed().isEmpty()) {
            condicoes << QStringLiteral("UPPER(a.LOC_NO) = CAST(:CIDADE AS VARCHAR(200))");
            valores.insert(QStringLiteral("CIDADE"), TiraAcentos(cidade).toUpper());
        }
        condicoes << QStringLiteral("UPPER(a.LOG_NO) LIKE ") + d::kBusca;
        valores.insert(QStringLiteral("BUSCA"), d::contendo(texto));
    } else {
        return;
    }
    abre(condicoes, valores);
    // Buscar gets here without passing through Tique, so the reset is done here for both paths. If
    // abre throws, it is skipped.
    Busca.Reinicia();
}

void TPesquisa::TempoTimer()
{
    if (Busca.Tique(w_Busca->text()))
        Pesquisa();
}

void TPesquisa::keyPressEvent(QKeyEvent* event)
{
    // Esc closes from the search box only (the event filter).
    if (event->key() == Qt::Key_Escape) {
        // Accepting the key keeps it from QDialog, which would reject the dialog with result 0.
        // Enter is passed on and reaches the default button.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TPesquisa::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the box hastens the search; elsewhere it presses "&Ok".
    if (watched == w_Busca && event->type() == QEvent::KeyPress && teclaNaBusca(*static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}
