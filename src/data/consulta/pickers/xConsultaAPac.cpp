/*
 * Runs a window with two linked lists, the patients and the attendances of the current patient.
 * Each patient search, from the opening list to the name search and the document button, goes
 * through listaPacientes, which replaces the query of Query1 and then reopens Consulta, its
 * detail. A double-click on an attendance writes "1" to Resultado and ends the dialog; the caller
 * then reads the code from the row that is still current. One window is shared through the global
 * ConsultaAPac.
 */
#include "data/consulta/pickers/xConsultaAPac.h"

#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/LabelledField.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "core/xRotinasDatas.h"
#include "core/xRotinasGrade.h"

TConsultaAPac* ConsultaAPac = nullptr;

TConsultaAPac* CriaConsultaAPac(QWidget* parent)
{
    // An existing window is returned as it is, and `parent` then has no effect.
    if (!ConsultaAPac)
        ConsultaAPac = new TConsultaAPac(parent);
    return ConsultaAPac;
}

void DestroiConsultaAPac()
{
    // The destructor sets the global to null, so the next CriaConsultaAPac builds a new window.
    delete ConsultaAPac;
}

namespace {

const QString selecaoPacientes = QStringLiteral("CODIGOPAC, A_NOME, IDENTIDADE, MATRICULA, NASC, SEXO, MAE FROM PACIENTE");

}  // namespace

TConsultaAPac::TConsultaAPac(QWidget* parent) : TConsultaEspecializada(parent)
{
    setObjectName(QStringLiteral("ConsultaAPac"));
    resize(900, 600);
    CaixaAlta = true;
    // No OK and no close button: a double-click on an attendance chooses, Esc closes.
    BitBtn1->hide();
    BitBtn2->hide();

    auto rotulo = [this](const QString& texto) {
        auto* l = new QLabel(texto, PanelTopo);
        l->setStyleSheet(QStringLiteral("color: white;"));
        return l;
    };
    const QString dica = QStringLiteral("Barra de Espaço para processar a busca");
    linhaTopo->addWidget(rotulo(QStringLiteral("Identidade")));
    w_Busca1 = new QLineEdit(PanelTopo);
    w_Busca1->setObjectName(QStringLiteral("w_Busca1"));
    w_Busca1->setToolTip(dica);
    linhaTopo->addWidget(w_Busca1);
    LabelBusca2 = rotulo(QStringLiteral("Matricula"));
    linhaTopo->addWidget(LabelBusca2);
    w_Busca2 = new QLineEdit(PanelTopo);
    w_Busca2->setObjectName(QStringLiteral("w_Busca2"));
    w_Busca2->setToolTip(dica);
    linhaTopo->addWidget(w_Busca2);
    Buscar = new QPushButton(QStringLiteral("Buscar"), PanelTopo);
    // Keeps the dialog from taking this for the button that Enter in a search field presses.
    Buscar->setAutoDefault(false);
    linhaTopo->addWidget(Buscar);
    Resultado = new QLabel(this);
    Resultado->setObjectName(QStringLiteral("Resultado"));
    Resultado->hide();

    db::Database* banco = Dados ? Dados->conexoes().Fatura : nullptr;
    db::Transaction* transacao = Dados ? Dados->conexoes().TransFatura : nullptr;
    Query1 = new db::DataSet(banco, transacao, this);
    Query1->setObjectName(QStringLiteral("Query1"));
    Consulta = new db::DataSet(banco, transacao, this);
    Consulta->setObjectName(QStringLiteral("Consulta"));
    Procedimento = new db::DataSet(banco, transacao, this);
    // Serves the calculated column NOMEPROCEDIMENTO, which reads a single row, hence FIRST 1.
    Procedimento->sql().setLines({"SELECT FIRST 1 PROCEDIMENTO FROM TABHONREL", "WHERE CBHPM04 = :PRINCIPAL"});
    DataSource->setDataSet(Query1);
    DataSource2 = new db::DataSource(Consulta, this);

    PanelLista = new QFrame(this);
    PanelLista->setObjectName(QStringLiteral("PanelLista"));
    auto* titulo = new QHBoxLayout(PanelLista);
    auto* lista = new QLabel(QStringLiteral("Lista de Atendimentos"), PanelLista);
    lista->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    titulo->addWidget(lista);
    corpo->addWidget(PanelLista);
    DBGrid2 = new ui::DBGrid(DataSource2, this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->allowAppend = false;
    DBGrid2->setGridReadOnly(true);
    DBGrid2->setEditingEnabled(false);
    DBGrid2->setRowSelect(true);
    corpo->addWidget(DBGrid2, 1);

    if (Dados) {
        PanelLista->setStyleSheet(QStringLiteral("QFrame#PanelLista { background: %1; }").arg(Dados->CorTitulo.name()));
        DBGrid2->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { background: %1; }").arg(Dados->CorDBGridTit.name()));
        // The order of the tests matters: the field is read only once Empresas exists, is open and
        // has the column.
        if (Dados->Empresas && Dados->Empresas->active() && Dados->Empresas->findField(QStringLiteral("TIPOEMPRESA")) &&
            Dados->Empresas->field(QStringLiteral("TIPOEMPRESA")).asString() == QLatin1String("4"))
            LabelBusca2->setText(QStringLiteral("NIP"));
    }
    PintaLinhaGrid(*DBGrid1);
    PintaLinhaGrid(*DBGrid2);

    TeclaInicial.clear();
    // The calculated fields and the master link are in place before listaPacientes fills the lists
    // at the end of the constructor.
    montaPacientes();
    montaAtendimentos();

    ui::connect(Buscar, &QPushButton::clicked, this, [this] { BuscarClick(); });
    // textEdited fires on typing but not on clear(), so the two fields empty each other without a
    // loop, and typing in one leaves no old number in the other for BuscarClick to prefer.
    ui::connect(w_Busca1, &QLineEdit::textEdited, this, [this] { w_Busca2->clear(); });
    ui::connect(w_Busca2, &QLineEdit::textEdited, this, [this] { w_Busca1->clear(); });
    // A patient is not an answer of this window, so a double-click on one does nothing; a single
    // click copies the name to the search field.
    DBGrid1->onDblClick = nullptr;
    DBGrid1->onCellClick = [this](ui::DBGrid&, const QModelIndex&) {
        if (Query1->active() && !Query1->isEmpty())
            escreveBusca(Query1->field(QStringLiteral("A_NOME")).asString());
    };
    DBGrid2->onDblClick = [this](ui::DBGrid&) { DBGrid2DblClick(); };

    // A blank sorts before the letters, so the window opens with the first 29 patients by name.
    listaPacientes(QStringLiteral("A_NOME >= CAST(:BUSCA AS VARCHAR(200))"), {{QStringLiteral("BUSCA"), QStringLiteral(" ")}}, true);
    setWindowTitle(QStringLiteral("Selecione um Paciente"));
}

TConsultaAPac::~TConsultaAPac()
{
    // Only the shared window clears the global. This also covers its deletion by a parent widget,
    // after which the pointer would dangle.
    if (ConsultaAPac == this)
        ConsultaAPac = nullptr;
}

// Declares the fields of Query1 and the columns of its grid. IDADE is no column of the query: it
// is worked out from NASC and today's date, and stays unset where the birth date is null.
void TConsultaAPac::montaPacientes()
{
    using db::FieldType;
    auto rotulo = [this](const char* nome, FieldType tipo, int tamanho, const char* titulo) -> db::Field& {
        return db::addLabelledField(*Query1, nome, tipo, tamanho, titulo);
    };
    rotulo("CODIGOPAC", FieldType::Integer, 0, "Codigo");
    rotulo("A_NOME", FieldType::String, 50, "Nome do Paciente");
    rotulo("IDENTIDADE", FieldType::String, 15, "Identidade");
    rotulo("MATRICULA", FieldType::String, 30, "Matricula");
    rotulo("NASC", FieldType::DateTime, 0, "Nascimento").displayFormat = QStringLiteral("dd/mm/yyyy");
    rotulo("SEXO", FieldType::String, 1, "Sexo");
    rotulo("MAE", FieldType::String, 50, "Mãe");
    Query1->addField(QStringLiteral("IDADE"), FieldType::Integer, 0, db::FieldKind::Calculated).displayLabel =
        QStringLiteral("Idade");
    Query1->onCalcFields = [](db::DataSet& ds) {
        const db::Field& nasc = ds.field(QStringLiteral("NASC"));
        if (!nasc.isNull())
            ds.field(QStringLiteral("IDADE")).setValue(IdadeAnos(QDate::currentDate(), nasc.asDate()));
    };
    DBGrid1->addColumn(QStringLiteral("CODIGOPAC"), QStringLiteral("Codigo"));
    DBGrid1->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Nome do Paciente"), 320);
    DBGrid1->addColumn(QStringLiteral("IDENTIDADE"), QStringLiteral("Identidade"), 82);
    DBGrid1->addColumn(QStringLiteral("MATRICULA"), QStringLiteral("Matricula"), 110);
    DBGrid1->addColumn(QStringLiteral("NASC"), QStringLiteral("Nascimento"), 74);
    DBGrid1->addColumn(QStringLiteral("IDADE"), QStringLiteral("Idade"), 40);
    DBGrid1->addColumn(QStringLiteral("SEXO"), QStringLiteral("Sexo"), 37);
    DBGrid1->addColumn(QStringLiteral("MAE"), QStringLiteral("Mãe"), 140);
}

// Sets up the attendances as the detail of the patient list: :CODIGOPAC gets no value here but
// takes it from the current row of Query1 through the master source. The joins are inner ones, so
// an attendance whose insurer, doctor or type has no row in its table is not listed.
void TConsultaAPac::montaAtendimentos()
{
    Consulta->sql().setLines({
        "SELECT CPS1.CODIGOCPS, CPS1.A_DATAFAT, CPS1.A_HORA, CPS1.CODIGOANTIGO, CONVENIO.A_NOME, CPS1.A_CID,",
        "CPS1.PRINCIPAL, CPS1.DATASAIDA, TIPO.DESCRICAO, MEDICOS.A_NOME AS NOMEMEDICO FROM CPS1",
        "INNER JOIN CONVENIO ON (CONVENIO.CONVENIO = CPS1.CONVENIO)",
        "INNER JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPS1.MEDRESP)",
        "INNER JOIN TIPO ON (TIPO.TIPO = CPS1.CODIGOPLA)",
        "WHERE CPS1.CODIGOPAC = :CODIGOPAC",
        "ORDER BY CPS1.A_DATAFAT DESC",
    });
    using db::FieldType;
    auto campo = [this](const char* nome, FieldType tipo, int tamanho, const char* titulo) -> db::Field& {
        return db::addLabelledField(*Consulta, nome, tipo, tamanho, titulo);
    };
    campo("CODIGOCPS", FieldType::Integer, 0, "C.P.S.");
    campo("A_DATAFAT", FieldType::DateTime, 0, "Data").displayFormat = QStringLiteral("dd/mm/yy");
    // In these formats nn is the minutes, as mm is the month.
    campo("A_HORA", FieldType::DateTime, 0, "Hora").displayFormat = QStringLiteral("hh:nn");
    campo("CODIGOANTIGO", FieldType::Float, 0, "CPS Antigo");
    // This A_NOME comes from CONVENIO. MEDICOS has a column of the same name, which is why the
    // query gives the doctor's the alias NOMEMEDICO.
    campo("A_NOME", FieldType::String, 40, "Convênio");
    campo("A_CID", FieldType::String, 4, "C.I.D.");
    // The 0 in the mask keeps the punctuation out of the value: 12345678 is shown as 12.34.567-8
    // and still fits the 8 characters of the field.
    campo("PRINCIPAL", FieldType::String, 8, "Principal").editMask = QStringLiteral("99.99.999-9;0;_");
    campo("DATASAIDA", FieldType::DateTime, 0, "Saida").displayFormat = QStringLiteral("dd/mm/yyyy");
    campo("DESCRICAO", FieldType::String, 20, "Tipo");
    campo("NOMEMEDICO", FieldType::String, 40, "Profissional");
    Consulta->addField(QStringLiteral("NOMEPROCEDIMENTO"), FieldType::String, 200, db::FieldKind::Calculated)
        .displayLabel = QStringLiteral("Procedimento");
    // Runs one lookup for each row calculated. The dataset is closed first so that open runs again
    // with this row's code; a code without a match leaves the name unset, and a longer name is cut
    // to the 200 characters of the field.
    Consulta->onCalcFields = [this](db::DataSet& ds) {
        Procedimento->close();
        Procedimento->param(QStringLiteral("PRINCIPAL")).setValue(ds.field(QStringLiteral("PRINCIPAL")).asString());
        Procedimento->open();
        if (!Procedimento->isEmpty())
            ds.field(QStringLiteral("NOMEPROCEDIMENTO"))
                .setValue(Procedimento->field(QStringLiteral("PROCEDIMENTO")).asString().left(200));
        Procedimento->close();
    };
    Consulta->setMasterSource(DataSource);
    for (const char* c : {"CODIGOCPS", "A_DATAFAT", "A_HORA", "DESCRICAO", "A_NOME", "PRINCIPAL", "NOMEMEDICO", "A_CID",
                          "NOMEPROCEDIMENTO", "DATASAIDA"})
        DBGrid2->addColumn(QLatin1String(c));
}

// Builds the patient query from a condition and its values, in order of name; `limita` puts FIRST
// 29 before the columns. `condicao` becomes part of the SQL text as it stands, so what the user
// typed must come in through `parametros`.
void TConsultaAPac::listaPacientes(const QString& condicao, const QVariantMap& parametros, bool limita)
{
    trocaLista(*Query1,
               {QStringLiteral("SELECT ") + (limita ? QStringLiteral("FIRST 29 ") : QString()) + selecaoPacientes,
                QStringLiteral("WHERE ") + condicao, QStringLiteral("ORDER BY A_NOME")},
               parametros);
    // The list now has another current patient, so the attendances are fetched again, after Query1
    // and not before it.
    Consulta->reopen();
}

void TConsultaAPac::FormActivate()
{
    textoInicial(TeclaInicial);
}

double TConsultaAPac::CodigoCPSno() const
{
    if (!Consulta->active() || Consulta->isEmpty())
        return 0;
    return Consulta->field(QStringLiteral("CODIGOCPS")).asFloat();
}

// Text that starts with % is used as a LIKE pattern, without a row limit: %SILVA asks for names
// that end so, %SILVA% for names that contain it. Other text is a starting point in the order of
// names: MARIA gives the 29 names from there on, even those that begin otherwise.
void TConsultaAPac::Pesquisa()
{
    const QString texto = SemBrancosFinais(w_Busca->text());
    if (texto.startsWith(QLatin1Char('%')))
        listaPacientes(QStringLiteral("A_NOME LIKE CAST(:BUSCA AS VARCHAR(200))"), {{QStringLiteral("BUSCA"), texto}}, false);
    else
        listaPacientes(QStringLiteral("A_NOME >= CAST(:BUSCA AS VARCHAR(200))"), {{QStringLiteral("BUSCA"), texto}}, true);
    Busca.Reinicia();
}

// Finds patients by a whole document number; a part of one does not match, as both conditions test
// for equality.
void TConsultaAPac::BuscarClick()
{
    const QString matricula = SemBrancosFinais(w_Busca2->text());
    // The registration number wins if both fields hold text. With both empty, the search still
    // runs, for an empty identity.
    if (!matricula.isEmpty())
        listaPacientes(QStringLiteral("MATRICULA = CAST(:DOCUMENTO AS VARCHAR(200))"), {{QStringLiteral("DOCUMENTO"), matricula}}, true);
    else
        listaPacientes(QStringLiteral("IDENTIDADE = CAST(:DOCUMENTO AS VARCHAR(200))"),
                       {{QStringLiteral("DOCUMENTO"), SemBrancosFinais(w_Busca1->text())}}, true);
    // The first patient found gives the search field its name; without a match the text there
    // stays.
    if (!Query1->isEmpty())
        escreveBusca(Query1->field(QStringLiteral("A_NOME")).asString());
}

// Ends the dialog with the attendance chosen. Callers test Resultado and not the result of done,
// so it must be set here. Timer1 is stopped so that no tick comes between the choice and the
// caller's reading of CodigoCPSno.
void TConsultaAPac::DBGrid2DblClick()
{
    Resultado->setText(QStringLiteral("1"));
    Timer1->stop();
    done(2);
}

// Lets the user walk the patient list with Up and Down from the search field. The arrows count as
// handled even when there is no row to move to; other keys are left to the caller.
bool TConsultaAPac::teclaBusca(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Down && event->key() != Qt::Key_Up)
        return false;
    if (!Query1->active() || Query1->isEmpty())
        return true;
    event->key() == Qt::Key_Down ? Query1->next() : Query1->prior();
    // A pattern such as %SILVA stays in the field while its results are walked; copying the name
    // would overwrite it.
    if (!SemBrancosFinais(w_Busca->text()).startsWith(QLatin1Char('%')))
        escreveBusca(Query1->field(QStringLiteral("A_NOME")).asString());
    return true;
}
