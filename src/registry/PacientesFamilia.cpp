// The sub-page "Unidade da Familia": the patient's area and risk factors, the members of
// his family (by plan and membership, by the holder's NIP, or by the same home), the
// family's housing record and the patient's government programmes.
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "registry/Pacientes.h"

namespace {
namespace WS_UNIDADE {

// Reads one column of the record on which the shared Dados->Paciente stands. A closed or empty
// dataset gives an invalid QVariant instead of a field access, so the methods below can fill their
// parameters without testing for a patient first.
QVariant coluna(const char* nome)
{
    db::DataSet& p = *Dados->Paciente;
    return p.active() && !p.isEmpty() ? p.field(QLatin1String(nome)).value() : QVariant();
}

// coluna is converted as Latin-1 and rotulo as UTF-8 when the boxes are built, so accented text
// belongs only in rotulo.
struct FatorRisco {
    const char* coluna;
    const char* rotulo;
};
// The order here is the order on screen, because criaFamilia places each entry by its position in
// the array. The list goes from FR16 straight to FR18, so a column name cannot be worked out from
// a position. The number in a caption is also the heading of that column in the family grid:
// "Hipertensão Arterial(3)" is FR3, shown there under "3".
constexpr FatorRisco kFatores[] = {
    {"FR1", "Alcolismo(1)"},
    {"FR2", "Deficiência Física(2)"},
    {"FR3", "Hipertensão Arterial(3)"},
    {"FR4", "Acidente Vascular Encefalico(4)"},
    {"FR5", "Doença Coronáriana(5)"},
    {"FR6", "Violência Domestica(6)"},
    {"FR7", "Doença Respiratória / Asma Brônquica(7)"},
    {"FR8", "Chagas(8)"},
    {"FR9", "Diabetes(9)"},
    {"FR10", "Eplepsia(10)"},
    {"FR11", "Noeplasia(11)"},
    {"FR12", "Fumante(12)"},
    {"FR13", "Hanseníase(13)"},
    {"FR14", "Tuberculose(14)"},
    {"FR15", "Toxicomanias(15)"},
    {"FR16", "Desnutrição(16)"},
    {"FR18", "Doenca Renal"},
    {"FR19", "Deficiência Visual"},
    {"FR20", "Deficiência Auditiva"},
    {"FR21", "Doênca Mental"},
    {"FR22", "Infarto"},
};

// An initializer_list does not own its pairs. They live as long as the local array declared in
// criaFamilia, so a GrupoMoradia must not be copied to a place that outlives that call.
struct GrupoMoradia {
    const char* titulo;
    std::initializer_list<std::pair<const char*, const char*>> caixas;
};

}  // namespace WS_UNIDADE
}  // namespace

// Builds the three tabs and their datasets but opens none of them: AbreUnidadeFamilia supplies the
// parameters and opens, FechaUnidadeFamilia ends pending edits and closes. Within each part the
// order is dataset, then its DataSource, then the controls, since each takes the previous one in
// its constructor.
void TCad_Pacientes::criaFamilia()
{
    namespace d = WS_UNIDADE;
    // The cast is unchecked, so TabFamilia must already carry a QVBoxLayout when this runs.
    auto* raiz = static_cast<QVBoxLayout*>(TabFamilia->layout());
    PageControlFamilia = new QTabWidget(TabFamilia);
    PageControlFamilia->setObjectName(QStringLiteral("PageControlFamilia"));
    TabFamiliaDados = new QWidget;
    TabMoradia = new QWidget;
    TabProgramas = new QWidget;
    PageControlFamilia->addTab(TabFamiliaDados, QStringLiteral("Dados"));
    PageControlFamilia->addTab(TabMoradia, QStringLiteral("Moradia"));
    PageControlFamilia->addTab(TabProgramas, QStringLiteral("Programas do Governo"));
    raiz->addWidget(PageControlFamilia);

    // Area and risk factors: columns of the patient, saved with him.
    auto* ld = new QVBoxLayout(TabFamiliaDados);
    auto* unidade = new QGroupBox(QStringLiteral(" Unidade da Familia "), TabFamiliaDados);
    auto* lu = new QHBoxLayout(unidade);
    for (auto [campo, rotulo] : {std::pair{"AREA", "Área"}, {"MICROAREA", "Micro-Área"}}) {
        lu->addWidget(new QLabel(QString::fromUtf8(rotulo), unidade));
        auto* e = new ui::DBEdit(DataSource, QString::fromLatin1(campo), unidade);
        caixas_ << e;
        lu->addWidget(e);
    }
    lu->addStretch();
    ld->addWidget(unidade);
    auto* fatores = new QGroupBox(QStringLiteral(" Indicação de doenças e/ou fatores de riscos "), TabFamiliaDados);
    auto* lf = new QGridLayout(fatores);
    int i = 0;
    for (const d::FatorRisco& f : d::kFatores) {
        auto* e = new ui::DBEdit(DataSource, QString::fromLatin1(f.coluna), fatores);
        e->setObjectName(QStringLiteral("w_") + QString::fromLatin1(f.coluna));
        e->setMaxLength(1);
        e->setMaximumWidth(30);
        e->setProperty("maiusculas", true);
        caixas_ << e;
        // Boxes run down eleven rows and then start another pair of columns, box on the left and
        // caption on the right. Entry 10 lands on row 10, column 0; entry 11 (FR12) lands on row
        // 0, column 2, with its caption in column 3.
        lf->addWidget(e, i % 11, (i / 11) * 2);
        lf->addWidget(new QLabel(QString::fromUtf8(f.rotulo), fatores), i % 11, (i / 11) * 2 + 1);
        ++i;
    }
    ld->addWidget(fatores);

    UndFamilia = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, this);
    UndFamilia->setObjectName(QStringLiteral("UndFamilia"));
    // The WHERE line must stay a separate entry at index 3, because AbreUnidadeFamilia replaces
    // exactly that line with the chosen family condition. The adjacent literals before it join
    // into one entry, index 2. At most 100 members are listed, the oldest first.
    UndFamilia->sql().setLines(
        {"SELECT FIRST 100 PACIENTE.A_NOME, PACIENTE.CODIGOPAC, PACIENTE.NASC, PACIENTE.SEXO, PACIENTE.ESCOLARIDADE,",
         "  PACIENTE.TRABALHO, FR1, FR2, FR3, FR4, FR5, FR6, FR7, FR8, FR9, FR10, FR11, FR12, FR13, FR14, FR15, FR16,",
         "  PARENTESCO.NOME AS PARENTESCO, PACIENTE.CONVENIO FROM PACIENTE "
         "LEFT JOIN PARENTESCO ON (PARENTESCO.CODIGO = PACIENTE.PARENTE)",
         "WHERE CODIGOPAC = 0", "ORDER BY PACIENTE.NASC, PACIENTE.CODIGOPAC"});
    // IDADE is not in the SELECT; it is declared as calculated and filled by onCalcFields below.
    dados::declaraCampos(*UndFamilia, {{"IDADE", db::FieldType::Integer, 0, dados::Calculado}});
    UndFamilia->onCalcFields = [](db::DataSet& ds) {
        // The age is worked out against today's date, so it is not stored. A missing birth date
        // leaves the age empty rather than showing zero.
        const db::Field& nasc = ds.field(QStringLiteral("NASC"));
        ds.field(QStringLiteral("IDADE")).setValue(nasc.isNull() ? QVariant()
                                                                 : QVariant(IdadeAnos(QDate::currentDate(), nasc.asDate())));
    };
    xUndFamilia = new db::DataSource(UndFamilia, this);
    GradeFamilia = new ui::DBGrid(xUndFamilia, TabFamiliaDados);
    GradeFamilia->setObjectName(QStringLiteral("GradeFamilia"));
    for (auto [campo, titulo] : {std::pair{"CODIGOPAC", "Codigo"}, {"A_NOME", "Nome do Paciente"}, {"NASC", "Data Nasc"},
                                 {"PARENTESCO", "Parentesco"}, {"IDADE", "Idade"}, {"SEXO", "Sexo"},
                                 {"ESCOLARIDADE", "Escolaridade"}, {"TRABALHO", "Ocupação"}})
        GradeFamilia->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    // The upper limit follows the SELECT of UndFamilia, which brings FR1 to FR16 only. A further
    // factor needs its column added there as well.
    for (int n = 1; n <= 16; ++n)
        GradeFamilia->addColumn(QStringLiteral("FR") + QString::number(n), QString::number(n));
    GradeFamilia->addColumn(QStringLiteral("CONVENIO"), QStringLiteral("Conv"));
    GradeFamilia->setGridReadOnly(true);
    GradeFamilia->onDblClick = [this](ui::DBGrid&) { GradeFamiliaDblClick(); };
    ld->addWidget(GradeFamilia, 1);

    // Housing of the family.
    SMORADIA = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, this);
    SMORADIA->setObjectName(QStringLiteral("SMORADIA"));
    // The highest SEQUENCIA comes first, so on opening, the boxes show the family's latest housing
    // record. The family is identified by plan and membership together.
    SMORADIA->sql().setLines({"SELECT * FROM SMORADIA", "WHERE CONVENIO = :CONVENIO AND MATRICULA = :MATRICULA",
                              "ORDER BY SEQUENCIA DESC"});
    // SEQUENCIA is the key for updates and takes its value from the generator, so no code on this
    // page sets it for a new record.
    SMORADIA->setUpdateTable(QStringLiteral("SMORADIA"), QStringLiteral("SEQUENCIA"));
    SMORADIA->setGeneratorField(QStringLiteral("SEQUENCIA"), QStringLiteral("GEN_SMORADIA"));
    Dados->RegistraChave(*SMORADIA, QStringLiteral("SEQUENCIA"));
    // Housing uses the same after-post and after-delete handler as the programmes further down, so
    // both kinds of record are finished in the same way.
    SMORADIA->afterPost = [](db::DataSet& ds) { Dados->PacienteAfterPost(ds); };
    SMORADIA->afterDelete = [](db::DataSet& ds) { Dados->PacienteAfterPost(ds); };
    xSMORADIA = new db::DataSource(SMORADIA, this);
    auto* lm = new QGridLayout(TabMoradia);
    const d::GrupoMoradia grupos[] = {
        {" Tipo de Casa ",
         {{"TIJOLO", "Tipo / adobe"}, {"TREVESTIDA", "Taipa Revestida"}, {"TNAOREVESTIDA", "Taipa Não Rev."},
          {"MADEIRA", "Madeira"}, {"MATAPROVEITADO", "Material Aprov"}, {"OUTROESP", "Outro - Especificar"},
          {"NUMCOMODOS", "Nº de Cômodos Peças"}, {"ENERGIAELETRICA", "Energia Elétrica"}}},
        {" Destino do Lixo ", {{"COLETADO", "Coletado"}, {"QUEIMADO", "Queimado/Ent."}, {"CEUABERTO", "Céu Aberto"}}},
        {" Trat. Água no Domicílio ",
         {{"FILTRACAO", "Filtração"}, {"FERVURA", "Fervura"}, {"CLORACAO", "Cloração"},
          {"SEMTRATAMENTO", "Sem Tratamento"}}},
        {" Abastecimento de Água ", {{"REDEPUBLICA", "Rede Pública"}, {"POCONASC", "Poço Nascente"}, {"OUTROAGUA", "Outros"}}},
        {"  Destino de Fezes e Urina ",
         {{"FOSSA", "Fossa"}, {"CEUABERTOFEZES", "Céu Aberto"}, {"SISTESGOTO", "Sistema de Esgoto (rede geral)"}}},
    };
    QStringList comodos;
    // Gives "01" to "20": the number is padded with zeros to two digits, so 7 is offered as "07".
    for (int n = 1; n <= 20; ++n)
        comodos << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    int g = 0;
    for (const d::GrupoMoradia& grupo : grupos) {
        auto* caixa = new QGroupBox(QString::fromUtf8(grupo.titulo), TabMoradia);
        auto* lg = new QGridLayout(caixa);
        int linha = 0;
        for (auto [campo, rotulo] : grupo.caixas) {
            auto* c = new ui::DBComboBox(xSMORADIA, QString::fromLatin1(campo), caixa);
            c->setObjectName(QStringLiteral("w_") + QString::fromLatin1(campo));
            // NUMCOMODOS is the one housing column that holds a count; the others take S or N. The
            // test is on the column name, so another numeric column would need its own case here.
            c->setItems(QLatin1String(campo) == QLatin1String("NUMCOMODOS")
                            ? comodos
                            : QStringList{QStringLiteral("S"), QStringLiteral("N")});
            // Typing free text is ruled out, which keeps the stored values to those offered in the
            // list.
            c->setPickListOnly(true);
            CaixasMoradia << c;
            lg->addWidget(new QLabel(QString::fromUtf8(rotulo), caixa), linha, 0);
            lg->addWidget(c, linha, 1);
            ++linha;
        }
        // Three groups to a row: group 2 goes to row 0, column 2, and group 4 to row 1, column 1.
        // The five groups leave row 1, column 2 free, which is where the confirmation box is
        // placed; a sixth group would land on top of it.
        lm->addWidget(caixa, g / 3, g % 3);
        ++g;
    }
    auto* confirmacao = new QGroupBox(QStringLiteral("Confirmação"), TabMoradia);
    auto* lc = new QHBoxLayout(confirmacao);
    BotaoMoradiaGravar = new QPushButton(QStringLiteral("Gravar"), confirmacao);
    BotaoMoradiaCancelar = new QPushButton(QStringLiteral("Cancelar"), confirmacao);
    lc->addWidget(BotaoMoradiaGravar);
    lc->addWidget(BotaoMoradiaCancelar);
    lm->addWidget(confirmacao, 1, 2);
    // Both buttons follow the dataset state, so they can be pressed only while a housing record is
    // being edited or inserted.
    const auto estadoMoradia = [this] {
        const bool edita = SMORADIA->state() == db::State::Edit || SMORADIA->state() == db::State::Insert;
        BotaoMoradiaGravar->setEnabled(edita);
        BotaoMoradiaCancelar->setEnabled(edita);
    };
    connect(xSMORADIA, &db::DataSource::stateChanged, this, estadoMoradia);
    // Sets the buttons for the present state, because the signal only reports later changes.
    estadoMoradia();
    ui::connect(BotaoMoradiaGravar, &QPushButton::clicked, this, &TCad_Pacientes::MoradiaGravarClick);
    ui::connect(BotaoMoradiaCancelar, &QPushButton::clicked, this, &TCad_Pacientes::MoradiaCancelarClick);

    // Government programmes: every row is committed as it is posted or deleted.
    PACIENTEPROGGOV = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, this);
    PACIENTEPROGGOV->setObjectName(QStringLiteral("PACIENTEPROGGOV"));
    // The inner join supplies the programme's description for display, and it drops any row whose
    // code is missing from PROGGOVERNO.
    PACIENTEPROGGOV->sql().setLines({"SELECT PACIENTEPROGGOV.*, PROGGOVERNO.DESCRICAO FROM PACIENTEPROGGOV",
                                     "INNER JOIN PROGGOVERNO ON (PROGGOVERNO.CODIGO = PACIENTEPROGGOV.CODIGOPROGGOV)",
                                     "WHERE PACIENTEPROGGOV.CODIGOPAC = :CODIGOPAC",
                                     "ORDER BY PACIENTEPROGGOV.DATAINI, PACIENTEPROGGOV.INDICE"});
    // The query reads two tables, so the table to write to and its key are named explicitly;
    // changes go to PACIENTEPROGGOV by INDICE.
    PACIENTEPROGGOV->setUpdateTable(QStringLiteral("PACIENTEPROGGOV"), QStringLiteral("INDICE"));
    PACIENTEPROGGOV->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_PACIENTEPROGGOV"));
    // The fields are declared before the dataset is opened, which lets CODIGOPROGGOV receive its
    // validation below. DESCRICAO is marked as joined because it belongs to PROGGOVERNO and not to
    // the table being written.
    dados::declaraCampos(*PACIENTEPROGGOV, {{"INDICE", db::FieldType::Integer},
                                            {"CODIGOPAC", db::FieldType::Integer},
                                            {"CODIGOPROGGOV", db::FieldType::Integer},
                                            {"DATAINI", db::FieldType::DateTime},
                                            {"DATAFIM", db::FieldType::DateTime},
                                            {"DESCRICAO", db::FieldType::String, 30, dados::Juntado}});
    Dados->RegistraChave(*PACIENTEPROGGOV, QStringLiteral("INDICE"));
    PACIENTEPROGGOV->afterPost = [](db::DataSet& ds) { Dados->PacienteAfterPost(ds); };
    PACIENTEPROGGOV->afterDelete = [](db::DataSet& ds) { Dados->PacienteAfterPost(ds); };
    // A new row takes the code of the patient on screen. The grid has no column for CODIGOPAC, so
    // the user could not fill it in.
    PACIENTEPROGGOV->onNewRecord = [](db::DataSet& ds) {
        ds.field(QStringLiteral("CODIGOPAC")).setValue(d::coluna("CODIGOPAC"));
    };
    // The list joins the programme: a code it does not hold would be stored and never seen.
    PACIENTEPROGGOV->field(QStringLiteral("CODIGOPROGGOV")).onValidate = [](db::Field& f) {
        if (f.isNull())
            return;
        db::DataSet busca(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        busca.sql().setLines({QStringLiteral("SELECT DESCRICAO FROM PROGGOVERNO WHERE CODIGO = :CODIGO")});
        busca.param(QStringLiteral("CODIGO")).setValue(f.value());
        busca.open();
        if (busca.isEmpty())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Programa não Cadastrado"));
        // Copies the description found by the lookup into the row being edited, so the grid shows
        // it at once without running the join again.
        f.dataSet().field(QStringLiteral("DESCRICAO")).setValue(busca.field(QStringLiteral("DESCRICAO")).value());
    };
    xPACIENTEPROGGOV = new db::DataSource(PACIENTEPROGGOV, this);
    auto* lp = new QVBoxLayout(TabProgramas);
    GradeProgramas = new ui::DBGrid(xPACIENTEPROGGOV, TabProgramas);
    GradeProgramas->setObjectName(QStringLiteral("GradeProgramas"));
    GradeProgramas->addColumn(QStringLiteral("CODIGOPROGGOV"), QStringLiteral("Código"));
    // The description follows from the code typed beside it, so the user may not edit it here.
    GradeProgramas->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")).readOnly = true;
    GradeProgramas->addColumn(QStringLiteral("DATAINI"), QStringLiteral("Data Inicio"));
    GradeProgramas->addColumn(QStringLiteral("DATAFIM"), QStringLiteral("Data Fim"));
    GradeProgramas->setEditingEnabled(true);
    lp->addWidget(GradeProgramas);
}

// Loads the page for the current patient. The parameter "unidadefamilia" decides what counts as a
// family: "1" is the same membership, "2" the same holder's NIP, and anything else, an empty value
// included, the same home. Each dataset is closed before its parameters change and reopened
// afterwards, so a repeated call refreshes the page.
void TCad_Pacientes::AbreUnidadeFamilia()
{
    namespace d = WS_UNIDADE;
    UndFamilia->close();
    QString modo;
    BuscaParametro(QStringLiteral("unidadefamilia"), modo);
    modo = modo.trimmed();
    QVariantMap valores;
    QString condicao;
    if (modo == QLatin1String("1")) {
        // For a card operator the membership alone identifies the family; otherwise the plan must
        // match too, since two plans may use the same membership number.
        if (OperadoraDeCartao()) {
            condicao = QStringLiteral("WHERE MATRICULA = :MATRICULA");
        } else {
            condicao = QStringLiteral("WHERE CONVENIO= :CONVENIO AND MATRICULA = :MATRICULA");
            valores.insert(QStringLiteral("CONVENIO"), d::coluna("CONVENIO"));
        }
        valores.insert(QStringLiteral("MATRICULA"), d::coluna("MATRICULA"));
    } else if (modo == QLatin1String("2")) {
        // This is the one condition that leaves out inactive patients. A null Ativo counts as
        // active.
        condicao = QStringLiteral("WHERE NIPTITULAR = :NIPTITULAR and (paciente.Ativo = 'S' or paciente.ativo is null)");
        valores.insert(QStringLiteral("NIPTITULAR"), d::coluna("NIPTITULAR"));
    } else {
        // All five address columns must be equal. SQL equality is not true for NULL, so a home
        // with one of them NULL in the table is not matched.
        condicao = QStringLiteral(
            "WHERE UF = :UF AND CIDADE = :CIDADE AND BAIRRO = :BAIRRO AND ENDERECO=:ENDERECO AND NUMERO = :NUMERO");
        for (const char* c : {"UF", "CIDADE", "BAIRRO", "ENDERECO", "NUMERO"})
            valores.insert(QLatin1String(c), d::coluna(c));
    }
    // The condition goes in before the parameters are set, because the parameter names come from
    // its text. valores holds exactly the names used by the branch taken, so nothing is set that
    // the query lacks.
    UndFamilia->sql().setLine(3, condicao);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        UndFamilia->param(it.key()).setValue(it.value());
    UndFamilia->open();

    SMORADIA->close();
    SMORADIA->param(QStringLiteral("CONVENIO")).setValue(d::coluna("CONVENIO"));
    SMORADIA->param(QStringLiteral("MATRICULA")).setValue(d::coluna("MATRICULA"));
    SMORADIA->open();
    PACIENTEPROGGOV->close();
    PACIENTEPROGGOV->param(QStringLiteral("CODIGOPAC")).setValue(d::coluna("CODIGOPAC"));
    PACIENTEPROGGOV->open();
}

// Leaves the page with no edit pending, treating the two editable lists differently: an unfinished
// housing record is dropped, because housing is saved through its own Gravar button, while an
// unfinished programme row is posted, because that grid has no save button. Both must happen
// before the datasets are closed.
void TCad_Pacientes::FechaUnidadeFamilia()
{
    if (SMORADIA->state() == db::State::Edit || SMORADIA->state() == db::State::Insert)
        SMORADIA->cancel();
    if (PACIENTEPROGGOV->state() == db::State::Edit || PACIENTEPROGGOV->state() == db::State::Insert)
        PACIENTEPROGGOV->post();
    UndFamilia->close();
    SMORADIA->close();
    PACIENTEPROGGOV->close();
}

// Makes the double-clicked relative the current patient of the form. An empty or closed list has
// no row to take a code from, so the click is ignored.
void TCad_Pacientes::GradeFamiliaDblClick()
{
    if (!UndFamilia->active() || UndFamilia->isEmpty())
        return;
    // The move must come first: coluna reads from Dados->Paciente, so the housing parameters below
    // are already those of the relative chosen.
    Dados->PosicionaNaChave(*Dados->Paciente, UndFamilia->field(QStringLiteral("CODIGOPAC")).value());
    SMORADIA->close();
    SMORADIA->param(QStringLiteral("CONVENIO")).setValue(WS_UNIDADE::coluna("CONVENIO"));
    SMORADIA->param(QStringLiteral("MATRICULA")).setValue(WS_UNIDADE::coluna("MATRICULA"));
    SMORADIA->open();
}

// Saves the housing record being edited. Outside Edit and Insert there is nothing to post, and
// setting fields would be wrong, so the call returns.
void TCad_Pacientes::MoradiaGravarClick()
{
    namespace d = WS_UNIDADE;
    db::DataSet& m = *SMORADIA;
    if (m.state() != db::State::Edit && m.state() != db::State::Insert)
        return;
    // Brings what is still only in the boxes into the record; without it a value in the box that
    // has the focus could miss the post.
    ui::DataControl::updateRecords(m);
    // Plan and membership are not shown on this tab, so they are taken from the current patient.
    // They are the two columns the housing query filters by, and without them the record would not
    // be found on the next opening.
    m.field(QStringLiteral("CONVENIO")).setValue(d::coluna("CONVENIO"));
    m.field(QStringLiteral("MATRICULA")).setValue(d::coluna("MATRICULA"));
    // Marks who saved the record and when, on every save and not only on the first.
    m.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
    m.field(QStringLiteral("DATAUSER1")).setValue(QDateTime::currentDateTime());
    m.post();
}

// Discards the changes to the housing record; the state test makes a call without a pending edit
// do nothing.
void TCad_Pacientes::MoradiaCancelarClick()
{
    if (SMORADIA->state() == db::State::Edit || SMORADIA->state() == db::State::Insert)
        SMORADIA->cancel();
}
