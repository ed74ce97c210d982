/*
 * Runs the dialog that picks a kit from PACOTE1 or, when Label3 holds "Kits1", an entry from
 * PACPLAN. The entry methods go through prepara, which chooses the columns and sets the pieces of
 * the WHERE and ORDER BY clauses in members. Activation, the group filter, a typed search and a
 * title click each change some of those pieces and call abre, which joins them into one query and
 * opens it. The caller sets Label3 before the entry method and then reads Pacote or Pacote1,
 * according to the table listed.
 */
#include "support/pharmacy/xConsultaKits.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "core/xParametros.h"
#include "core/xRotinasGrade.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

TConsultaKits* ConsultaKits = nullptr;

// The dialog is shared, so parent has an effect only on the call that creates it. State such as
// the checked filter therefore carries over from one use to the next.
TConsultaKits* CriaConsultaKits(QWidget* parent)
{
    if (!ConsultaKits)
        ConsultaKits = new TConsultaKits(parent);
    return ConsultaKits;
}

const QStringList& TConsultaKits::Grupos()
{
    // These texts are both the captions of the radio buttons and the values compared with the
    // GRUPO column, so rewording one changes what its filter finds. The positions matter too:
    // prepara selects 2 and 3 by number, and 0 stands for no filter.
    static const QStringList grupos{QStringLiteral("Todos"),        QStringLiteral("Cirurgia"),
                                    QStringLiteral("Emergência"),   QStringLiteral("Internamento"),
                                    QStringLiteral("Ortopedia"),    QStringLiteral("Soluções"),
                                    QStringLiteral("U.T.I."),       QStringLiteral("Medicação"),
                                    QStringLiteral("Kit Acesso Ven.")};
    return grupos;
}

TConsultaKits::TConsultaKits(QWidget* parent) : TConsultaEspecializada(parent)
{
    setObjectName(QStringLiteral("ConsultaKits"));
    setWindowTitle(QStringLiteral("Consultar Kits"));
    resize(700, 480);
    CaixaAlta = true;
    Query1 = new db::DataSet(Dados ? Dados->conexoes().Fatura : nullptr, Dados ? Dados->conexoes().TransFatura : nullptr,
                             this);
    Query1->setObjectName(QStringLiteral("Query1"));
    DataSource->setDataSet(Query1);
    DBGrid1->setRowSelect(true);
    PintaLinhaGrid(*DBGrid1);

    w_Filtro = new QGroupBox(QStringLiteral(" Filtro "), PanelTopo);
    w_Filtro->setObjectName(QStringLiteral("w_Filtro"));
    auto* itens = new QGridLayout(w_Filtro);
    w_FiltroItens = new QButtonGroup(this);
    for (int i = 0; i < Grupos().size(); ++i) {
        auto* item = new QRadioButton(Grupos()[i], w_Filtro);
        // The button id is the index in Grupos(), which filtro() later turns back into the group's
        // text. The grid has five to a row: item 7 goes to row 1, column 2.
        w_FiltroItens->addButton(item, i);
        itens->addWidget(item, i / 5, i % 5);
    }
    w_FiltroItens->button(0)->setChecked(true);
    linhaTopo->addWidget(w_Filtro);
    ui::connect(w_FiltroItens, &QButtonGroup::idClicked, this, [this](int item) { w_FiltroClick(item); });

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->hide();
    pnKit = new QFrame(this);
    pnKit->setObjectName(QStringLiteral("pnKit"));
    auto* kit = new QHBoxLayout(pnKit);
    auto* qtde = new QLabel(QStringLiteral("&Qtde"), pnKit);
    edKit = new QSpinBox(pnKit);
    edKit->setObjectName(QStringLiteral("edKit"));
    edKit->setRange(1, 99999);
    edKit->setValue(1);
    qtde->setBuddy(edKit);
    kit->addWidget(qtde);
    kit->addWidget(edKit);
    Label5 = new QLabel(QStringLiteral("Médico"), pnKit);
    edMedico = new QLineEdit(pnKit);
    edMedico->setObjectName(QStringLiteral("edMedico"));
    Label5->hide();
    edMedico->hide();
    kit->addWidget(Label5);
    kit->addWidget(edMedico);
    pnLanca = new QFrame(pnKit);
    pnLanca->setObjectName(QStringLiteral("pnLanca"));
    auto* lanca = new QHBoxLayout(pnLanca);
    lanca->addWidget(new QLabel(QStringLiteral("Lançamento"), pnLanca));
    meLanca = new QLineEdit(pnLanca);
    meLanca->setObjectName(QStringLiteral("meLanca"));
    // Each 9 asks for a digit and the underscore marks the places still blank.
    meLanca->setInputMask(QStringLiteral("99/99/9999;_"));
    lanca->addWidget(meLanca);
    pnLanca->hide();
    kit->addWidget(pnLanca);
    rodape->insertWidget(0, pnKit);

    ui::connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { OrdenaPorColuna(coluna); });
}

TConsultaKits::~TConsultaKits()
{
    if (ConsultaKits == this)
        ConsultaKits = nullptr;
}

// Any text but "Kits1", even an empty one, means the PACOTE1 list. Label3 is read again at each
// step, so it must not change while the dialog is open, or the conditions set for one table would
// be run against the other.
bool TConsultaKits::kits() const
{
    return Label3->text() != QLatin1String("Kits1");
}

int TConsultaKits::filtro() const
{
    return std::max(0, w_FiltroItens->checkedId());
}

void TConsultaKits::selecionaFiltro(int item)
{
    // setChecked does not emit idClicked, so w_FiltroClick does not run and the caller must set
    // grupo_ itself, as prepara does. An unknown id changes nothing.
    if (QAbstractButton* b = w_FiltroItens->button(item))
        b->setChecked(true);
}

bool TConsultaKits::atendimentoDeEmergencia() const
{
    db::DataSet* cps1 = Dados ? Dados->CPS1 : nullptr;
    // Looks at the current row of CPS1; without Dados or with that set closed or empty the answer
    // is false.
    return cps1 && cps1->active() && !cps1->isEmpty() && cps1->field(QStringLiteral("CODIGOPLA")).asString() == QLatin1String("2");
}

int TConsultaKits::Pacote() const
{
    // PACOTE is selected only from PACOTE1 and A_PACOTE only from PACPLAN, so on the other table's
    // list this returns 0, as it does with no row. Pacote1 works the same way the other way round.
    if (!Query1->active() || Query1->isEmpty() || !Query1->findField(QStringLiteral("PACOTE")))
        return 0;
    return Query1->field(QStringLiteral("PACOTE")).asInteger();
}

int TConsultaKits::Pacote1() const
{
    if (!Query1->active() || Query1->isEmpty() || !Query1->findField(QStringLiteral("A_PACOTE")))
        return 0;
    return Query1->field(QStringLiteral("A_PACOTE")).asInteger();
}

int TConsultaKits::ShowModalParts()
{
    return prepara(Entrada::Partes);
}

int TConsultaKits::ShowKits()
{
    return prepara(Entrada::Kits);
}

int TConsultaKits::ShowKits1()
{
    return prepara(Entrada::Kits1);
}

int TConsultaKits::prepara(Entrada entrada)
{
    entrada_ = entrada;
    const bool ehKits = kits();
    // ShowKits1 prepares nothing unless Label3 is "Kits1"; the dialog then opens with the columns
    // and conditions of the last preparation.
    if (entrada == Entrada::Kits1 && ehKits)
        return ui::Modal::exec(*this);
    if (entrada == Entrada::Kits1) {
        const QString tipo = Dados && Dados->CPS1 && Dados->CPS1->active() && !Dados->CPS1->isEmpty()
                                 ? Dados->CPS1->field(QStringLiteral("CODIGOPLA")).asString()
                                 : QString();
        // The filter follows the current attendance: CODIGOPLA "2" checks "Emergência", "3" or "7"
        // checks "Internamento", and any other value keeps the filter as it was. This comes before
        // filtro() is read below, so that the first list already uses it.
        if (tipo == QLatin1String("2"))
            selecionaFiltro(2);
        else if (tipo == QLatin1String("3") || tipo == QLatin1String("7"))
            selecionaFiltro(3);
    }
    QString valor;
    BuscaParametro(QStringLiteral("ExibirValorPacoteKit"), valor);
    // The value column needs all three: the PACOTE1 list, the ShowKits entry and the parameter
    // equal to "S". abre uses the same flag to add the subselect and its :CONVENIO parameter, so
    // the column and the query stay in step.
    comValor_ = ehKits && entrada == Entrada::Kits && valor == QLatin1String("S");

    nome_ = QStringLiteral("NOME >= 'A'");
    termo_.clear();
    const int item = filtro();
    grupo_ = item == 0 ? QString() : QStringLiteral("GRUPO = :GRUPO");
    // For an emergency attendance the first kit list leaves out the rows whose ANTIBIOTICO is
    // neither 'N' nor null.
    emergencia_ = ehKits && atendimentoDeEmergencia()
                      ? QStringLiteral("(ANTIBIOTICO = 'N' OR ANTIBIOTICO IS NULL)")
                      : QString();
    // A null ATIVO counts as active, except in the first PACPLAN list of ShowModalParts, which
    // asks for 'S' itself. A typed search there accepts null again.
    ativo_ = ehKits ? QStringLiteral("(ATIVO = 'S' OR ATIVO IS NULL)")
                    : entrada == Entrada::Partes ? QStringLiteral("ATIVO = 'S'")
                                                 : QStringLiteral("(ATIVO = 'S' OR ATIVO IS NULL)");
    if (!ehKits)
        nome_ = QStringLiteral("A_NOME >= 'A'");
    ordem_ = ehKits ? QStringLiteral("NOME ASC") : QStringLiteral("A_NOME ASC");

    // The grid is unbound while the fields and columns are replaced, and bound again before abre
    // fills the list.
    DBGrid1->setDataSource(nullptr);
    Query1->close();
    Query1->clearFields();
    DBGrid1->gridModel()->clearColumns();
    setWindowTitle(ehKits ? QStringLiteral("Selecione um Kit") : QStringLiteral("Selecione um Acerto/Convênio"));
    if (ehKits && entrada == Entrada::Kits) {
        DBGrid1->addColumn(QStringLiteral("NOME"), QStringLiteral("Descrição"), 420);
        DBGrid1->addColumn(QStringLiteral("PACOTE"), QStringLiteral("Codigo"), 70);
        if (comValor_)
            DBGrid1->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
    } else if (ehKits) {
        DBGrid1->addColumn(QStringLiteral("PACOTE"), QStringLiteral("Codigo"), 70);
        DBGrid1->addColumn(QStringLiteral("NOME"), QStringLiteral("Descrição do Kit"), 420);
        DBGrid1->addColumn(QStringLiteral("GRUPO"), QStringLiteral("Grupo"), 110);
    } else if (entrada == Entrada::Kits1) {
        DBGrid1->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Descrição"), 420);
        DBGrid1->addColumn(QStringLiteral("A_PACOTE"), QStringLiteral("Codigo"), 70);
    } else {
        DBGrid1->addColumn(QStringLiteral("A_PACOTE"), QStringLiteral("Codigo"), 70);
        DBGrid1->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Descrição"), 420);
    }
    DBGrid1->setDataSource(DataSource);
    abre();
    return ui::Modal::exec(*this);
}

void TConsultaKits::abre()
{
    const bool ehKits = kits();
    QStringList linhas;
    if (ehKits) {
        QString selecao = QStringLiteral("SELECT P.PACOTE, UPPER(P.NOME) AS NOME, P.GRUPO");
        // The value is the sum of VALOR over the rows PACOTECONVENIO returns for the kit and the
        // CONVENIO code, rounded to two decimals by the cast.
        if (comValor_)
            selecao += QStringLiteral(", (SELECT CAST(SUM(C.VALOR) AS NUMERIC(15,2)) FROM PACOTECONVENIO(P.PACOTE, "
                                      ":CONVENIO) C) AS VALOR");
        linhas << selecao << QStringLiteral("FROM PACOTE1 P");
    } else {
        // Only the PACPLAN list is cut to 18 rows; the kit list comes whole.
        linhas << QStringLiteral("SELECT FIRST 18 A_PACOTE, A_NOME, GRUPO") << QStringLiteral("FROM PACPLAN");
    }
    QStringList condicoes{nome_, ativo_};
    if (!grupo_.isEmpty())
        condicoes << grupo_;
    if (!emergencia_.isEmpty())
        condicoes << emergencia_;
    linhas << QStringLiteral("WHERE ") + condicoes.join(QStringLiteral(" AND "));
    linhas << QStringLiteral("ORDER BY ") + ordem_;
    QVariantMap parametros;
    // An empty termo_ means that nome_ has no :BUSCA, so the two must change together. Pesquisa
    // keeps to this even for an empty box, because its term is then "%%" and not an empty text.
    if (!termo_.isEmpty())
        parametros.insert(QStringLiteral("BUSCA"), termo_);
    // The text comes from the button checked now, not from the moment grupo_ was set. With
    // "Ortopedia" checked, filtro() is 4 and the parameter is "Ortopedia".
    if (!grupo_.isEmpty())
        parametros.insert(QStringLiteral("GRUPO"), Grupos().value(filtro()));
    if (comValor_)
        parametros.insert(QStringLiteral("CONVENIO"), CodConvenio);
    trocaLista(*Query1, linhas, parametros);
    // The mask is set again after each opening, as prepara clears the fields and VALOR is there
    // only when the query selects it.
    if (comValor_ && Query1->findField(QStringLiteral("VALOR")))
        Query1->field(QStringLiteral("VALOR")).editMask = QStringLiteral("0.000");
}

void TConsultaKits::FormActivate()
{
    pnKit->setVisible(kits());
    edKit->setValue(1);
    edMedico->clear();
    UltimaAcaoCadastro.clear();
    textoInicial(TeclaInicial);
    // Only the name condition and the term go back to the start here; the group, active and
    // emergency conditions and the order stay as they were.
    nome_ = kits() ? QStringLiteral("NOME >= 'A'") : QStringLiteral("A_NOME >= 'A'");
    termo_.clear();
    abre();
    Busca.Reinicia();
}

void TConsultaKits::aoFechar()
{
    // Cleared so that the key does not fill the search box the next time this shared dialog is
    // shown.
    TeclaInicial.clear();
}

void TConsultaKits::w_FiltroClick(int item)
{
    // The radio group reports a click once as it is first shown; that one changes nothing.
    if (PRIMEIRAVEZ) {
        PRIMEIRAVEZ = false;
        return;
    }
    // A click on a group also lets in rows with a null or empty GRUPO, which the first list of
    // prepara does not. Before the query is open only the condition is stored.
    grupo_ = item == 0 ? QString() : QStringLiteral("(GRUPO = :GRUPO OR GRUPO IS NULL OR GRUPO = '')");
    if (Query1->active())
        abre();
}

void TConsultaKits::Pesquisa()
{
    const bool ehKits = kits();
    const QString texto = SemBrancosFinais(w_Busca->text()).trimmed().toUpper();
    nome_ = (ehKits ? QStringLiteral("UPPER(NOME)") : QStringLiteral("UPPER(A_NOME)")) +
            QStringLiteral(" LIKE CAST(:BUSCA AS VARCHAR(200))");
    // The term is searched anywhere in the name, with upper case on both sides: "soro " becomes
    // "%SORO%". An empty box gives "%%", which matches each name that is not null.
    termo_ = QLatin1Char('%') + texto + QLatin1Char('%');
    const int item = filtro();
    grupo_ = item >= 2 ? QStringLiteral("GRUPO = :GRUPO") : QString();
    if (ehKits && atendimentoDeEmergencia())
        emergencia_ = item == 2 ? QStringLiteral("EMERGENCIA <> 'S'") : QString();
    if (!ehKits)
        ativo_ = QStringLiteral("(ATIVO = 'S' OR ATIVO IS NULL)");
    abre();
    Busca.Reinicia();
}

void TConsultaKits::OrdenaPorColuna(int coluna)
{
    // VALOR is computed by the subselect, and a click on its title leaves the order as it is. Any
    // other column becomes the order of this and later openings until prepara sets it again: a
    // click on the kit list's "Codigo" gives "PACOTE ASC".
    ui::GridColumn* c = DBGrid1->gridModel()->column(coluna);
    if (!c || c->fieldName.isEmpty() || c->fieldName == QLatin1String("VALOR") || !Query1->active())
        return;
    ordem_ = c->fieldName + QStringLiteral(" ASC");
    abre();
}

bool TConsultaKits::teclaBusca(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Down && event->key() != Qt::Key_Up)
        return false;
    if (Query1->active() && !Query1->isEmpty()) {
        event->key() == Qt::Key_Down ? Query1->next() : Query1->prior();
        // The name of the row reached goes into the search box, unless the text there starts with
        // '%'; such a pattern is kept while the user moves through its results.
        if (!SemBrancosFinais(w_Busca->text()).startsWith(QLatin1Char('%')))
            escreveBusca(Query1->field(kits() ? QStringLiteral("NOME") : QStringLiteral("A_NOME")).asString());
    }
    // The arrow keys count as handled even when the list is empty.
    return true;
}
