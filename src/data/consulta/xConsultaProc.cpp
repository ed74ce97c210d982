// The procedure and fee lookup's form, its preparation for the plan and attendance, and
// the professional's own fee table. The search is in xConsultaProcBusca.cpp.
#include "data/consulta/xConsultaProc.h"
#include "core/xRotinasTexto.h"

#include "core/xRotinasDocumentos.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/xCaixaAlta.h"
#include "data/consulta/xConsultaProcDados.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "platform/util/IniFile.h"

// The one shared instance: CriaConsultaProc fills it and the form's destructor empties it, so it
// does not dangle if the parent deletes the form.
TConsultaProc* ConsultaProc = nullptr;

// Creates the form on the first call only; later calls return the same form and ignore their
// parent argument.
TConsultaProc* CriaConsultaProc(QWidget* parent)
{
    if (!ConsultaProc)
        ConsultaProc = new TConsultaProc(parent);
    return ConsultaProc;
}

// The destructor resets the pointer, so a second call deletes null, which does nothing, and
// CriaConsultaProc can build the form anew.
void DestroiConsultaProc()
{
    delete ConsultaProc;
}

using consultaproc::valor;

namespace {

// Shared by both forms of the SELECT in montaSelecao. Each stored field declared in montaQuery1 is
// named here, so a field added there has to be added here too.
const QString colunas = QStringLiteral(
    "CODIGOSERV, APELIDO, LAB, A_NOME, GRUPO, A_CODAMB, CO, CH, A_FILME, CHB, SP, TABELA, ATIVO, A_PORTE, "
    "A_AUXILIO, AUTORIZACAO, GRUPOSUS, INCIDENCIA, A_TIPO");

// A button's id is its position in itens, and the handlers and tabelaEscolhida and ordemEscolhida
// work with that number: reordering the labels changes their meaning. The first item starts
// checked, so itens must not be empty.
QGroupBox* grupoDeOpcoes(const QString& titulo, const QStringList& itens, QButtonGroup*& botoes, QWidget* pai)
{
    auto* caixa = new QGroupBox(titulo, pai);
    auto* linha = new QHBoxLayout(caixa);
    botoes = new QButtonGroup(caixa);
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens[i], caixa);
        botoes->addButton(b, i);
        linha->addWidget(b);
    }
    botoes->button(0)->setChecked(true);
    return caixa;
}

}  // namespace

TConsultaProc::TConsultaProc(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ConsultaProc"));
    setWindowTitle(QStringLiteral("Consulta de Procedimentos/Taxas"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    f.setBold(true);
    setFont(f);
    resize(903, 586);

    // Without Dados the form can still be built, only with no connection behind its datasets.
    db::Database* banco = Dados ? Dados->conexoes().Fatura : nullptr;
    db::Transaction* transacao = Dados ? Dados->conexoes().TransFatura : nullptr;
    Query1 = new db::DataSet(banco, transacao, this);
    IBQuery1 = new db::DataSet(banco, transacao, this);
    // The price is of the moment the row is read: the date is bound at every read.
    IBQuery1->sql().setLines(
        {"SELECT * FROM VALORAMBEXATO(:CODIGOSERV, :A_CODAMB, :CONVENIO, 'N', :DATA, 1, 0)"});
    DefProf4Tab = new db::DataSet(banco, transacao, this);
    DefProf4Tab->sql().setLines({"SELECT AMB, EME, INTER, TABELA FROM DEFPROF4",
                                 "WHERE A_MEDICOS = :MEDICO AND CONVENIO = :CONVENIO AND TABELA IS NOT NULL"});
    DataSource = new db::DataSource(Query1, this);
    montaQuery1();
    // The screen needs DataSource, and the restoring of the saved search type below needs the
    // buttons made here.
    montaTela();

    Timer1 = new QTimer(this);
    // Ticks only while the dialog is in use: FormActivate starts it and done stops it.
    Timer1->setInterval(100);
    ui::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    const int busca = IniUser ? IniUser->readInteger(QStringLiteral("main"), QStringLiteral("buscaprocedimento"), 0) : 0;
    // Item 0 is already checked by grupoDeOpcoes, so only 1 to PorMinemonico needs restoring, and
    // a stored number out of range is ignored. setChecked does not emit idClicked, hence the
    // direct call to the handler.
    if (busca > 0 && busca <= PorMinemonico) {
        w_OrdemItens->button(busca)->setChecked(true);
        w_OrdemClick(busca);
    }
}

TConsultaProc::~TConsultaProc()
{
    if (ConsultaProc == this)
        ConsultaProc = nullptr;
}

// Declares the fields in advance, since the calculated total and the code's mask have to be
// attached to fields that exist before the query is opened.
void TConsultaProc::montaQuery1()
{
    using db::FieldType;
    Query1->addField(QStringLiteral("A_NOME"), FieldType::String, 250);
    auto& codamb = Query1->addField(QStringLiteral("A_CODAMB"), FieldType::String, 8);
    codamb.onGetText = [](db::Field& campo, QString& texto, bool exibicao) {
        const QString c = campo.asString();
        // The mask is for display only; the text for other uses stays the bare code.
        texto = exibicao ? MascaraCodigo8(c) : c;
    };
    Query1->addField(QStringLiteral("GRUPO"), FieldType::String, 1);
    // Not a column of the SELECT: calculaPreco fills it for each row through onCalcFields.
    auto& total = Query1->addField(QStringLiteral("TotalGeral"), FieldType::Bcd, 0, db::FieldKind::Calculated);
    total.displayFormat = QStringLiteral("#,##0.00");
    total.alignment = Qt::AlignRight;
    for (const char* nome : {"CO", "CH", "A_FILME", "SP", "A_PORTE"})
        Query1->addField(QLatin1String(nome), FieldType::Float);
    Query1->addField(QStringLiteral("CHB"), FieldType::String, 3);
    Query1->addField(QStringLiteral("TABELA"), FieldType::SmallInt);
    Query1->addField(QStringLiteral("CODIGOSERV"), FieldType::Integer);
    Query1->addField(QStringLiteral("ATIVO"), FieldType::String, 1);
    Query1->addField(QStringLiteral("A_AUXILIO"), FieldType::SmallInt);
    Query1->addField(QStringLiteral("LAB"), FieldType::String, 10);
    Query1->addField(QStringLiteral("AUTORIZACAO"), FieldType::String, 1);
    Query1->addField(QStringLiteral("GRUPOSUS"), FieldType::String, 2);
    Query1->addField(QStringLiteral("APELIDO"), FieldType::String, 40);
    Query1->addField(QStringLiteral("INCIDENCIA"), FieldType::SmallInt);
    Query1->onCalcFields = [this](db::DataSet& ds) { calculaPreco(ds); };
}

// Builds the widgets first and connects them afterwards, so setting their initial state here
// triggers no handler.
void TConsultaProc::montaTela()
{
    auto* raiz = new QVBoxLayout(this);
    PanelConsulta = new QLabel(this);
    PanelConsulta->setAutoFillBackground(true);
    PanelConsulta->setStyleSheet(QStringLiteral("background: navy; color: yellow; font-weight: bold;"));
    raiz->addWidget(PanelConsulta);

    auto* painel1 = new QHBoxLayout;
    auto* busca = new QVBoxLayout;
    w_TextoBusca = new QLabel(QStringLiteral("Buscar por Nome..."), this);
    w_Busca = new QLineEdit(this);
    w_Busca->setMaxLength(consultaproc::TamanhoBusca);
    busca->addWidget(w_TextoBusca);
    busca->addWidget(w_Busca);
    painel1->addLayout(busca, 1);
    w_Tabela = grupoDeOpcoes(QStringLiteral(" Tipo de Tabela "), {"Ambas", "Honorários", "Taxas"}, w_TabelaItens, this);
    painel1->addWidget(w_Tabela);
    CheckBox1 = new QCheckBox(QStringLiteral("Mostrar Valores"), this);
    painel1->addWidget(CheckBox1);
    w_Ordem = grupoDeOpcoes(QStringLiteral(" Tipo de Busca "), {"por Nome", "por Apelido", "por Minemonico"},
                            w_OrdemItens, this);
    painel1->addWidget(w_Ordem);
    raiz->addLayout(painel1);

    auto* painel3 = new QHBoxLayout;
    painel3->addWidget(new QLabel(QStringLiteral("Tipo"), this));
    w_Tipo = new QComboBox(this);
    w_Tipo->setMaxVisibleItems(15);
    w_Tipo->addItems({"Todos", "A- Aparelhos Especiais", "B- Consultas", "C- Cirurgia/Procedimentos Especiais",
                      "D- Diarias", "E- Exame Laboratório", "G- Gasoterapia", "H- Honorário Médico", "M- Mamografia",
                      "N- Nebulização", "O- Hemoterapia", "P- Exames Especiais", "Q- Tomografia", "R- Raio-X",
                      "T- Taxas", "S- Fisioterapia", "U- Ultrasom", "V- Avaliações Assistenciais"});
    painel3->addWidget(w_Tipo);
    painel3->addStretch(1);
    raiz->addLayout(painel3);

    DBGrid1 = new ui::DBGrid(DataSource, this);
    DBGrid1->allowAppend = false;
    DBGrid1->setEditingEnabled(false);
    DBGrid1->setGridReadOnly(true);
    DBGrid1->setRowSelect(true);
    // The order of the columns matters: column 0 is the group that mostraColunaGrupo shows or
    // hides, column 2 is the name that colunaNome swaps, and 4 to 6 are hidden below. A column
    // inserted among them shifts those numbers.
    DBGrid1->addColumn(QStringLiteral("GRUPO"), QString());
    DBGrid1->addColumn(QStringLiteral("A_CODAMB"), QStringLiteral("Cod. AMB"), 92);
    DBGrid1->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Descrição"), 362);
    DBGrid1->addColumn(QStringLiteral("LAB"), QStringLiteral("MnM"));
    auto& total = DBGrid1->addColumn(QStringLiteral("TotalGeral"), QStringLiteral("Total"), 76);
    total.alignment = Qt::AlignRight;
    DBGrid1->addColumn(QStringLiteral("A_PORTE"), QStringLiteral("Porte"), 37);
    DBGrid1->addColumn(QStringLiteral("A_AUXILIO"), QStringLiteral("Auxilio"), 48);
    DBGrid1->addColumn(QStringLiteral("AUTORIZACAO"), QStringLiteral("Autorização?"));
    DBGrid1->addColumn(QStringLiteral("INCIDENCIA"), QStringLiteral("Incidência"), 68);
    // These are the total, A_PORTE and A_AUXILIO; they start hidden, as the box that shows values
    // starts unticked.
    for (int c = 4; c <= 6; ++c)
        DBGrid1->columns()[c]->visible = false;
    DBGrid1->columns()[0]->visible = false;
    raiz->addWidget(DBGrid1, 1);

    auto* painel2 = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Cancela"), this);
    // In a dialog, push buttons are auto-default and would react to Enter pressed in another
    // widget; this turns that off for both.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    Label1 = new QLabel(QStringLiteral("Vermelho - Inativos"), this);
    // The red the inactive rows are painted in, dark enough to read on the window.
    Label1->setStyleSheet(QStringLiteral("color: #b00000;"));
    painel2->addWidget(BitBtn1);
    painel2->addWidget(BitBtn2);
    painel2->addStretch(1);
    painel2->addWidget(Label1);
    raiz->addLayout(painel2);

    ui::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Cancelling ends with result 2, while Ok and a double click on a row end with 1, so the
    // caller can tell them apart.
    ui::connect(BitBtn2, &QPushButton::clicked, this, [this] { done(2); });
    ui::connect(w_TabelaItens, &QButtonGroup::idClicked, this, [this](int item) { w_TabelaClick(item); });
    ui::connect(w_OrdemItens, &QButtonGroup::idClicked, this, [this](int item) { w_OrdemClick(item); });
    ui::connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    // textChanged also fires when the code sets the text, not only on typing; FormActivate takes
    // this into account.
    ui::connect(w_Busca, &QLineEdit::textChanged, this, [this] { Busca.Alterou(); });
    MaiusculasAoDigitar(w_Busca);
    ui::connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { TituloClick(coluna); });
    DBGrid1->onCellClick = [this](ui::DBGrid&, const QModelIndex&) { DBGrid1CellClick(); };
    DBGrid1->onDblClick = [this](ui::DBGrid&) {
        Timer1->stop();
        done(1);
    };
    w_Busca->installEventFilter(this);
    DBGrid1->installEventFilter(this);

    // linha counts from 0, so rows 0, 2, 4 get the shaded background. The red of inactive rows is
    // set last because it must win over the black given to the shaded ones.
    DBGrid1->setCellStyle([this](int linha, int, ui::CellStyle& estilo) {
        if ((linha + 1) % 2 == 1) {
            if (Dados)
                estilo.background = Dados->CorDBGrid;
            estilo.foreground = Qt::black;
        }
        if (Query1->field(QStringLiteral("ATIVO")).asString() == QLatin1String("N"))
            estilo.foreground = QColor(0xb0, 0, 0);
    });
    if (Dados)
        DBGrid1->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { background: %1; }").arg(Dados->CorDBGridTit.name()));
}

int TConsultaProc::tabelaEscolhida() const
{
    // checkedId is -1 when no button is checked; qMax turns that into 0, the first item.
    // ordemEscolhida does the same.
    return qMax(0, w_TabelaItens->checkedId());
}

int TConsultaProc::ordemEscolhida() const
{
    return qMax(0, w_OrdemItens->checkedId());
}

QString TConsultaProc::direcao() const
{
    return Query1->sql().count() > 3 ? Query1->sql().line(3) : QString();
}

// ---------------------------------------------------------------- fee tables

void TConsultaProc::buscarTabela()
{
    consultaproc::BuscaTabelasDoPlano(*Dados);
}

bool TConsultaProc::tipoTabelaSus(int convenio)
{
    return consultaproc::TabelaDoPlanoESus(*Dados, convenio);
}

// Holds the function that supplies the main window's title. It is returned by reference so that it
// can be assigned from outside, and it is created on first use, so start-up order does not matter.
// While it is unset, BuscaMedico does nothing.
std::function<QString()>& TituloTelaPrincipal()
{
    static std::function<QString()> f;
    return f;
}

// Replaces the plan's fee table with the professional's own, when one is registered for this kind
// of attendance. Both callers run buscarTabela first, so the choice made here prevails. It applies
// only while the main window shows the plan attendances.
void TConsultaProc::BuscaMedico()
{
    if (!TituloTelaPrincipal() || TituloTelaPrincipal()() != QLatin1String("Atendimentos Convênios"))
        return;
    const int tipo = valor(Dados->CPS1, "CODIGOPLA").toInt();
    QVariant medico;
    QVariant convenio;
    // Type 3 takes the professional and the plan from Inter3 and Inter2, the others from CPS2 and
    // CPS1. If no professional is given there, MEDRESP of the attendance stands in.
    if (tipo == 3) {
        medico = valor(Dados->Inter3, "A_MEDICOS");
        convenio = valor(Dados->Inter2, "CONVENIO");
    } else {
        medico = valor(Dados->CPS2, "A_MEDICOS");
        convenio = valor(Dados->CPS1, "CONVENIO");
    }
    if (medico.isNull() || medico.toString().trimmed().isEmpty())
        medico = valor(Dados->CPS1, "MEDRESP");
    DefProf4Tab->close();
    DefProf4Tab->param(QStringLiteral("MEDICO")).setValue(medico.isNull() ? QVariant() : QVariant(medico.toInt()));
    DefProf4Tab->param(QStringLiteral("CONVENIO")).setValue(convenio.isNull() ? QVariant() : QVariant(convenio.toInt()));
    DefProf4Tab->open();
    if (DefProf4Tab->isEmpty()) {
        DefProf4Tab->close();
        return;
    }
    const auto sim = [this](const char* campo) {
        return DefProf4Tab->field(QLatin1String(campo)).asString() == QLatin1String("S");
    };
    // Each type has its own flag, and the table counts only if that flag is "S". With type 2, EME
    // = "S" and TABELA = 7, TabProc becomes 7; with EME = "N" it stays as it was. Only the first
    // row found is considered.
    if ((tipo == 1 && sim("AMB")) || (tipo == 2 && sim("EME")) || (tipo == 3 && sim("INTER")))
        Dados->TabProc = DefProf4Tab->field(QStringLiteral("TABELA")).asInteger();
    DefProf4Tab->close();
}

// Returns the names of the chosen fee tables joined by " + ". tabela cannot equal both Taxas and
// Honorarios, so at least one parameter remains and the IN list is never empty: Honorarios gives
// "IN (:TABPROC)", Ambas gives both.
QString TConsultaProc::descricaoTabelas(int tabela)
{
    QStringList numeros;
    if (tabela != Taxas)
        numeros << QStringLiteral(":TABPROC");
    if (tabela != Honorarios)
        numeros << QStringLiteral(":TABTAXA");
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    st.setSql(QStringLiteral("SELECT DESCRICAO FROM TABELAHON WHERE NUMERO IN (%1) ORDER BY TIPO")
                  .arg(numeros.join(QStringLiteral(", "))));
    // Goes by the names present in the statement, since one of the two may have been left out.
    for (const QString& nome : st.params().names())
        st.param(nome).setValue(nome == QLatin1String("TABPROC") ? Dados->TabProc : Dados->TabTaxa);
    st.execute();
    QStringList nomes;
    while (st.next())
        nomes << st.value(0).toString().trimmed();
    return nomes.join(QStringLiteral(" + "));
}

// ---------------------------------------------------------------- preparation

int TConsultaProc::ShowModalParts()
{
    // Read first because montaSelecao and filtroTabela choose the form of the statement by it.
    tabelaMista_ = valor(Dados->Convenio, "TABELAMISTA").toString() == QLatin1String("S");

    const QVariant tipo = valor(Dados->CPS1, "CODIGOPLA");
    const int tipoAtendimento = tipo.toInt();
    // An invalid DataProc, or one on or before 30 December 1899, counts as not given, and the
    // current moment is used.
    dataReferencia_ = DataProc.isValid() && DataProc.date() > QDate(1899, 12, 30) ? DataProc
                                                                                    : QDateTime::currentDateTime();
    // A reference date before 1 April 2010 gives way to the date of the attendance, or of the
    // appointment when there is no attendance. With type 3, a DataProc of 10 May 2009 and A_DATA
    // of 8 May 2009, the list uses 8 May. An empty attendance date means now; with neither record
    // the early date stays.
    if (dataReferencia_.date() < QDate(2010, 4, 1)) {
        const auto ouAgora = [](const QVariant& v) {
            return v.isNull() ? QDateTime::currentDateTime() : v.toDateTime();
        };
        if (tipoAtendimento == 3)
            dataReferencia_ = ouAgora(valor(Dados->Inter3, "A_DATA"));
        else if (!tipo.isNull())
            dataReferencia_ = ouAgora(valor(Dados->CPS2, "DATA"));
        else if (!valor(Dados->Marcacao, "DATA").isNull())
            dataReferencia_ = valor(Dados->Marcacao, "DATA").toDateTime();
    }

    buscarTabela();
    BuscaMedico();

    const bool sus = valor(Dados->Convenio, "FROMCONVENIO").toInt() == 10;
    if (sus) {
        if (!Dados->TabelaHon->active())
            Dados->TabelaHon->open();
        // Done after BuscaMedico, which may have changed TabProc, so the shared table stands on
        // the fee table really in use.
        Dados->TabelaHon->locate(QStringLiteral("NUMERO"), Dados->TabProc);
    }
    w_CampoGrupo = sus ? QStringLiteral("GRUPOSUS") : QStringLiteral("GRUPO");

    // Type 2 leaves out procedures marked 'E', types from 3 up keep only those, and lower ones are
    // not filtered. The NULL test is explicit because in SQL a comparison with NULL is never true
    // and unmarked rows would vanish. The condition is only stored here, not added to the opening
    // WHERE below.
    if (tipoAtendimento == 2)
        filtroTipoAtendimento_ = QStringLiteral("(TIPOPROC IS NULL OR TIPOPROC <> 'E')");
    else if (tipoAtendimento >= 3)
        filtroTipoAtendimento_ = QStringLiteral("(TIPOPROC IS NULL OR TIPOPROC = 'E')");
    else
        filtroTipoAtendimento_.clear();
    // With no attendance, type 1 is passed to the mixed-table procedure.
    codigoPla_ = tipo.isNull() ? 1 : tipoAtendimento;

    montaSelecao(true, valor(Dados->Convenio, "CONVENIO").toInt());
    // The opening list covers both tables, whichever option is checked in w_Tabela.
    Query1->sql().setLine(1, tabelaMista_ ? QStringLiteral("WHERE (ATIVO <> 'N' OR ATIVO IS NULL)")
                                          : QStringLiteral("WHERE ") + filtroTabela(Ambas));
    const int ordem = ordemEscolhida();
    // The name column follows the search type, so the list shows the nickname when it is ordered
    // by it.
    colunaNome(ordem == PorApelido);
    Query1->sql().setLine(2, QStringLiteral("ORDER BY ") +
                                 (ordem == PorApelido ? QStringLiteral("APELIDO")
                                                      : ordem == PorMinemonico ? QStringLiteral("LAB") : QStringLiteral("A_NOME")));
    Query1->sql().setLine(3, QStringLiteral("ASC"));

    auto& grupo = *DBGrid1->columns()[0];
    // Field and title are set before mostraColunaGrupo, whose columnsChanged signal makes the grid
    // take up all three changes at once.
    grupo.fieldName = w_CampoGrupo;
    grupo.title = sus ? QStringLiteral("  ") : QString();
    mostraColunaGrupo(sus);
    abre();
    return ui::Modal::exec(*this);
}

// Shows the form on the statement already prepared, without rebuilding it; FormActivate still runs
// when it appears. The value returned is the dialog's result code, not a price.
double TConsultaProc::ShowProcedimento()
{
    return ui::Modal::exec(*this);
}

void TConsultaProc::montaSelecao(bool distintos, int convenio)
{
    convenioLista_ = convenio;
    Query1->close();
    if (tabelaMista_)
        Query1->sql().setLine(0, QStringLiteral("SELECT FIRST 51 %1%2 FROM SERVICOSCONVENIO(:CONVENIO, :DATA, :CODIGOPLA)")
                                     .arg(distintos ? QStringLiteral("DISTINCT ") : QString(), colunas));
    else
        Query1->sql().setLine(0, QStringLiteral("SELECT FIRST 51 %1 FROM SERVICOS").arg(colunas));
}

// With mixed tables the rows come from a procedure that receives the plan, so no table number is
// compared, only inactive rows are dropped. The conditions with OR carry parentheses so that
// others can be joined to them by AND.
QString TConsultaProc::filtroTabela(int tabela) const
{
    if (tabelaMista_)
        return QStringLiteral("(ATIVO <> 'N' OR ATIVO IS NULL)");
    switch (tabela) {
    case Honorarios:
        return QStringLiteral("TABELA = :TABPROC");
    case Taxas:
        return QStringLiteral("TABELA = :TABTAXA");
    default:
        return QStringLiteral("(TABELA = :TABPROC OR TABELA = :TABTAXA)");
    }
}

void TConsultaProc::abre()
{
    Query1->close();
    // Only the parameters present in the current statement are bound, so the same code serves the
    // plain and the mixed SELECT. A name not treated here takes its value from parametrosBusca_.
    for (const QString& nome : Query1->params().names()) {
        QVariant v;
        if (nome == QLatin1String("CONVENIO"))
            v = convenioLista_;
        else if (nome == QLatin1String("DATA"))
            v = dataReferencia_;
        else if (nome == QLatin1String("CODIGOPLA"))
            v = codigoPla_;
        else if (nome == QLatin1String("TABPROC"))
            v = Dados->TabProc;
        else if (nome == QLatin1String("TABTAXA"))
            v = Dados->TabTaxa;
        else
            v = parametrosBusca_.value(nome);
        Query1->param(nome).setValue(v);
    }
    Query1->open();
}

void TConsultaProc::mostraColunaGrupo(bool mostra)
{
    DBGrid1->columns()[0]->visible = mostra;
    // visible is a plain member, so the grid learns of the change only through this signal.
    emit DBGrid1->gridModel()->columnsChanged();
}

// Swaps the field and title of column 2 between name and nickname; its position and width stay.
void TConsultaProc::colunaNome(bool apelido)
{
    auto& nome = *DBGrid1->columns()[2];
    nome.fieldName = apelido ? QStringLiteral("APELIDO") : QStringLiteral("A_NOME");
    nome.title = apelido ? QStringLiteral("Apelido") : QStringLiteral("Descrição");
    emit DBGrid1->gridModel()->columnsChanged();
}

// ---------------------------------------------------------------- activation and closing

void TConsultaProc::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when the window is
    // restored; skipping them keeps the search from being reset. The guard stops an exception
    // before it passes through Qt's event handling.
    if (!event->spontaneous())
        ui::guarded([this] { FormActivate(); });
}

void TConsultaProc::FormActivate()
{
    buscarTabela();
    const int convenio = valor(Dados->Convenio, "CONVENIO").toInt();
    const bool sus = valor(Dados->Convenio, "FROMCONVENIO").toInt() == 10;
    // With an attendance open, the group column appears for SUS plans and for any plan with
    // TABCBHPM filled. Without one, it needs a SUS plan that tipoTabelaSus also confirms.
    if (Dados->CPS1->active()) {
        if (valor(Dados->Convenio, "TABCBHPM").isNull()) {
            if (sus) {
                if (!Dados->TabelaHon->active())
                    Dados->TabelaHon->open();
                Dados->TabelaHon->locate(QStringLiteral("NUMERO"), Dados->TabProc);
            }
            mostraColunaGrupo(sus);
        } else {
            mostraColunaGrupo(true);
        }
        BuscaMedico();
    } else {
        mostraColunaGrupo(sus && tipoTabelaSus(convenio));
    }
    w_Busca->setFocus();
    PanelConsulta->setText(descricaoTabelas(Ambas));
    if (!TeclaInicial.isEmpty()) {
        w_Busca->setText(TeclaInicial);
        // Posted rather than sent, so End is handled after activation is over and the caret lands
        // behind the initial text, ready for more typing. The event queue takes ownership of the
        // event.
        QCoreApplication::postEvent(w_Busca, new QKeyEvent(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier));
    } else {
        w_Busca->clear();
    }
    // Comes after the box is filled, because setText and clear both raise textChanged and so reach
    // Busca.Alterou.
    Busca.Reinicia();
    posicionaCodigoInicial();
    Timer1->start();
}

// Ok, Cancel, the double click and Esc all end here, so the timer stops on each way out. The
// initial code is forgotten as well, which makes it valid for one opening only.
void TConsultaProc::done(int result)
{
    Timer1->stop();
    codigoInicialAMB_.clear();
    codigoInicialServ_ = 0;
    QDialog::done(result);
}

// Must be called before the dialog is shown, as FormActivate uses the code and done erases it. If
// both are given, a positive service number decides the row and the AMB code serves for the
// search.
void TConsultaProc::PreparaCodigoInicial(const QString& codigoAMB, int codigoServ)
{
    codigoInicialAMB_ = codigoAMB.trimmed();
    codigoInicialServ_ = codigoServ;
}

void TConsultaProc::posicionaCodigoInicial()
{
    if ((codigoInicialServ_ <= 0 && codigoInicialAMB_.isEmpty()) || !Query1->active())
        return;
    auto localiza = [this] {
        return codigoInicialServ_ > 0 ? Query1->locate(QStringLiteral("CODIGOSERV"), codigoInicialServ_)
                                      : Query1->locate(QStringLiteral("A_CODAMB"), codigoInicialAMB_);
    };
    // Gives up when the row was found, when initial text is already in the box, or when there is
    // no all-digit AMB code to search for.
    if (localiza() || !TeclaInicial.isEmpty() || codigoInicialAMB_.isEmpty() || !SoNumeros(codigoInicialAMB_))
        return;
    // Not among the first rows: the list searches for the code, shown selected in the
    // search box so that typing replaces it.
    w_Busca->setText(codigoInicialAMB_);
    // Called directly instead of waiting for the timer, so that the second attempt below looks
    // through the new rows.
    Pesquisa();
    localiza();
    w_Busca->selectAll();
}

void TConsultaProc::BitBtn1Click()
{
    done(1);
}

// Reads the current row, also after the dialog has closed, since done leaves Query1 open. A closed
// or empty list gives 0.
int TConsultaProc::CodigoServ() const
{
    if (!Query1->active() || Query1->isEmpty())
        return 0;
    return Query1->field(QStringLiteral("CODIGOSERV")).asInteger();
}

QString TConsultaProc::CodigoAMB() const
{
    if (!Query1->active() || Query1->isEmpty())
        return {};
    // This is the bare code: the mask is applied only in the field's onGetText.
    return Query1->field(QStringLiteral("A_CODAMB")).asString();
}

// ---------------------------------------------------------------- the price column

void TConsultaProc::calculaPreco(db::DataSet& ds)
{
    // While values are not shown the total stays unset, which spares one extra query per row.
    if (!CheckBox1->isChecked())
        return;
    IBQuery1->close();
    IBQuery1->param(QStringLiteral("CODIGOSERV")).setValue(ds.field(QStringLiteral("CODIGOSERV")).value());
    IBQuery1->param(QStringLiteral("A_CODAMB")).setValue(ds.field(QStringLiteral("A_CODAMB")).value());
    IBQuery1->param(QStringLiteral("CONVENIO")).setValue(valor(Dados->Convenio, "CONVENIO"));
    // Prices are taken at the present moment, unlike the list, which is opened with
    // dataReferencia_.
    IBQuery1->param(QStringLiteral("DATA")).setValue(QDateTime::currentDateTime());
    IBQuery1->open();
    util::Currency total;
    // The price is the sum of six parts, each converted to Currency before it is added: VALOR 100,
    // FILME 20, AUX1 30 and the rest 0 give 150. If the procedure returns no row, the total is 0.
    if (!IBQuery1->isEmpty())
        for (const char* parte : {"VALOR", "FILME", "AUX1", "AUX2", "AUX3", "PORTE"})
            total = total + util::Currency::fromDouble(IBQuery1->field(QLatin1String(parte)).asFloat());
    IBQuery1->close();
    ds.field(QStringLiteral("TotalGeral")).setAsCurrency(total);
}
