// The appointment book: what its configuration shows, the day an insert takes, and the
// agenda its loaders put into the shared appointment dataset.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTextCharFormat>
#include <QToolButton>
#include <QAction>
#include <QRadioButton>

#include "core/xPrograma.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/EngineError.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/testing/DiaNoCalendario.h"
#include "platform/ui/testing/MarcaCaixa.h"
#include "reception/agenda/xRegMarcacao.h"

namespace regmarcacaotest {
namespace {

// This number is tied to literals below: it is the code the default rows of marcacao() belong to,
// and the opening test expects it as the text "12".
constexpr int kMedico = 12;
const QDate kDia(2026, 3, 10);   // a Tuesday

// Owns at most one form at a time through form_, while the appointments it loads sit in
// Dados->Marcacao, which is shared. The tests therefore read results from the dataset as well as
// from the form's widgets.
class RegMarcacao : public dadostest::ProgramaTest {
protected:
    RegMarcacao() : ProgramaTest(1) {}
    void preparaBanco() override
    {
        support::insertRow(db(), "GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "CLINICA"}});
    }
    // The form goes first, while what the base class tears down still exists. The picture folder
    // is set back to none because one test points it at a temporary directory, which is already
    // deleted when this runs.
    void TearDown() override
    {
        form_.reset();
        DefinePastaFiguras({});
        ProgramaTest::TearDown();
    }
    // The values in colunas must win over the defaults here. A test that passes TERCA2 as 0
    // depends on that zero replacing the 10, otherwise Tuesday would still count as a working day.
    void medico(int codigo, const QString& nome, const QVariantMap& colunas = {})
    {
        support::insertRow(db(), "MEDICOS",
                           junta({{"A_MEDICOS", codigo}, {"A_NOME", nome}, {"ATIVO", "S"}, {"AMB", "S"},
                                  {"A_GRUPOM", 1}, {"TERCA2", 10}},
                                 colunas));
    }
    // By default a row belongs to kMedico on kDia, so it shows up once carrega() has run. Passing
    // another A_MEDICOS or DATA in colunas turns it into a row the loader has to leave out.
    void marcacao(int numero, const QTime& hora, const QVariantMap& colunas = {})
    {
        support::insertRow(db(), "MARCACAO",
                           junta({{"NUMERO", numero}, {"A_MEDICOS", kMedico}, {"DATA", kDia}, {"HORA", hora},
                                  {"STATUS", 1}, {"CONVENIO", 1}},
                                 colunas));
    }
    // FormCreate is called by hand after construction. The returned reference is valid only until
    // form_ is reset or replaced, and a second call builds the new form before the old one is
    // destroyed, so the loops reset form_ at the end of each pass.
    TRegMarcacao& cria()
    {
        form_ = std::make_unique<TRegMarcacao>();
        form_->FormCreate();
        return *form_;
    }
    // The professional typed in the code box on the test's day.
    TRegMarcacao& carrega(TRegMarcacao& f, int codigo = kMedico)
    {
        // Setting the text does not leave the box, so the exit handler is called directly. The
        // professional is in place before the day is clicked, and the click then has both halves
        // of the filter.
        f.w_Codigo->setText(QString::number(codigo));
        f.w_CodigoExit();
        ui::testing::clicaNoDia(*f.w_Data, kDia);
        return f;
    }
    // Walks the shared dataset in its own order and leaves it at the end, so comparing the result
    // checks the sorting as well as the set of rows. A test that needs a current row afterwards
    // has to position it again.
    static QStringList horasMostradas()
    {
        QStringList horas;
        db::DataSet& m = *Dados->Marcacao;
        for (m.first(); !m.eof(); m.next())
            horas << m.field("HORA").value().toTime().toString("hh:mm");
        return horas;
    }
    // A parameter of this program replacing the value a previous case gave it.
    void redefine(const QString& chave, const QString& valor)
    {
        // The two lists are parallel, so the same index is removed from both or later keys would
        // pair with the wrong values. The search restarts after each removal, which also clears a
        // key stored twice, and ends when indexOf gives -1.
        for (qsizetype i = VetorConfig.indexOf(chave); i >= 0; i = VetorConfig.indexOf(chave)) {
            VetorConfig.removeAt(i);
            VetorConfigVal.removeAt(i);
        }
        parametro(chave, valor);
    }
    std::unique_ptr<TRegMarcacao> form_;
};

// ------------------------------------------------------------ configuration

struct CasoParametro {
    const char* nome;
    QStringList chaves;   // "chave=valor"
    QString usuarioIni;
    bool checaConvenio, colunaPlano, colunaTelefone, colunasUnidade, colunasTriagem, boxTelefone;
    const char* status12;
    // Last and with a default, so that a row may leave it out. Just the "telefoneTipo4" row sets
    // it, to "4", and there the telephone box stays hidden although its parameter is "S".
    QString tipoEmpresa = "0";
};

TEST_F(RegMarcacao, parametrosDecidemOQueSeVe)
{
    // The first row is the baseline without parameters, and the others change one setting or pair
    // it with a company type. "semconvenio", for example, turns off both checaConvenio and
    // colunaPlano and leaves the rest as in "nenhum".
    const CasoParametro casos[] = {
        {"nenhum", {}, {}, true, true, true, false, false, false, "Liberado Exame"},
        {"unidade", {"ProducaoPorUnidade=S"}, {}, true, true, true, true, false, false, "Liberado Exame"},
        {"semconvenio", {"marcacaosemconvenio=S"}, {}, false, false, true, false, false, false, "Liberado Exame"},
        {"status12", {"MudaOpcao12Marc_Audiometria=S"}, {}, true, true, true, false, false, false, "Realizando Audio"},
        {"telefone", {"botaomostratel=S"}, {}, true, true, true, false, false, true, "Liberado Exame"},
        {"telefoneTipo4", {"botaomostratel=S"}, {}, true, true, true, false, false, false, "Liberado Exame", "4"},
        // Last: the user's setting stays stored for the cases after it.
        {"triagem", {}, "S", true, true, true, false, true, false, "Liberado Exame"},
    };
    for (const CasoParametro& c : casos) {
        SCOPED_TRACE(c.nome);
        // All four parameters are emptied before the case sets its own, because the configuration
        // lists outlive the form. Without this the "S" of "unidade" would still be in force in
        // "semconvenio".
        for (const char* chave : {"ProducaoPorUnidade", "marcacaosemconvenio", "MudaOpcao12Marc_Audiometria",
                                  "botaomostratel"})
            redefine(chave, {});
        // Splits at the first equals sign: "botaomostratel=S" gives the key botaomostratel and the
        // value S. A value containing another equals sign would be kept whole.
        for (const QString& kv : c.chaves)
            redefine(kv.section('=', 0, 0), kv.section('=', 1));
        if (!c.usuarioIni.isEmpty())
            parametroUsuario("triagemmarcacao", c.usuarioIni);
        empresa({{"TIPOEMPRESA", c.tipoEmpresa}});
        TRegMarcacao& f = cria();
        auto visivel = [&](int coluna) { return f.DBGrid1->columns().at(size_t(coluna))->visible; };
        EXPECT_EQ(f.ChecaConvenio, c.checaConvenio);
        EXPECT_FALSE(f.ChecaTelefone);
        EXPECT_EQ(visivel(11), c.colunaPlano);
        EXPECT_EQ(visivel(7), c.colunaPlano);
        EXPECT_EQ(visivel(15), c.colunaTelefone);
        EXPECT_EQ(visivel(25), c.colunasUnidade);
        EXPECT_EQ(visivel(26), c.colunasUnidade);
        // isVisibleTo tells whether the box would appear if the form were shown, so the check does
        // not need the form on screen.
        EXPECT_EQ(f.GroupBoxUnidade->isVisibleTo(&f), c.colunasUnidade);
        EXPECT_EQ(f.ProducaoPorUnidadeAtiva, c.colunasUnidade);
        EXPECT_EQ(visivel(23), c.colunasTriagem);
        EXPECT_EQ(visivel(24), c.colunasTriagem);
        EXPECT_EQ(f.BoxTelefone->isVisibleTo(&f), c.boxTelefone);
        EXPECT_EQ(f.dbrgEstado->button(12)->text(), QString::fromUtf8(c.status12));
        EXPECT_EQ(f.DBGrid1->columns().size(), 34u);
        form_.reset();
    }
}

// The pictures replace the built-in icons as a set. With 0.bmp to 5.bmp in the folder even icon 0
// stays built in; once 6.bmp and 7.bmp are there, icons 0 to 7 come from the files and icon 8 does
// not.
TEST_F(RegMarcacao, soAsOitoFigurasTrocamOsIconesEmbutidos)
{
    QTemporaryDir figuras;
    DefinePastaFiguras(figuras.path());
    QImage vermelha(5, 7, QImage::Format_RGB32);
    vermelha.fill(Qt::red);
    // Asks for the icon at 5 by 7, the size the files are saved in, so that one pixel is enough to
    // tell the red picture from a built-in one.
    auto vermelho = [](const QIcon& i) { return i.pixmap(5, 7).toImage().pixelColor(0, 0) == QColor(Qt::red); };
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(vermelha.save(figuras.filePath(QString("%1.bmp").arg(i)), "BMP"));
    EXPECT_FALSE(vermelho(cria().Imagens[0]));
    EXPECT_EQ(form_->Imagens.size(), 15);
    // The first form is dropped before the missing files are written, and a new one is created to
    // read the completed folder.
    form_.reset();
    for (int i = 6; i < 8; ++i)
        ASSERT_TRUE(vermelha.save(figuras.filePath(QString("%1.bmp").arg(i)), "BMP"));
    TRegMarcacao& f = cria();
    EXPECT_TRUE(vermelho(f.Imagens[0]));
    EXPECT_TRUE(vermelho(f.Imagens[7]));
    EXPECT_FALSE(vermelho(f.Imagens[8]));
}

// Pins the limit from both sides: 30 December 2002 is refused and 31 December 2002 is accepted.
TEST_F(RegMarcacao, inclusaoAntesDoFimDe2002ERecusada)
{
    medico(kMedico, "DR DOZE");
    TRegMarcacao& f = carrega(cria());
    ui::testing::clicaNoDia(*f.w_Data, QDate(2002, 12, 30));
    dialogs.expect(ui::Information, "Escolha primeiro uma data");
    // The insert starts on the shared dataset and not through a button of the form, so the refusal
    // cannot depend on a click handler. It shows the message, throws Abort and leaves the dataset
    // browsing, with the form's buttons as they were.
    EXPECT_THROW(Dados->Marcacao->append(), db::Abort);
    EXPECT_EQ(Dados->Marcacao->state(), db::State::Browse);
    EXPECT_TRUE(f.w_CPS->isEnabled());

    ui::testing::clicaNoDia(*f.w_Data, QDate(2002, 12, 31));
    Dados->Marcacao->append();
    EXPECT_EQ(Dados->Marcacao->state(), db::State::Insert);
    // The new row takes its professional and its day from what the form shows, not from values
    // given to append().
    EXPECT_EQ(Dados->Marcacao->field("A_MEDICOS").asInteger(), kMedico);
    EXPECT_EQ(Dados->Marcacao->field("DATA").asDateTime().date(), QDate(2002, 12, 31));
    EXPECT_TRUE(f.w_Post->isEnabled());
    EXPECT_FALSE(f.w_CPS->isEnabled());
    EXPECT_FALSE(f.BotaoNovo->isEnabled());
    // Gives up the pending insert, so the test ends with the shared dataset browsing again.
    f.NaoConfirmarClick();
    EXPECT_EQ(Dados->Marcacao->state(), db::State::Browse);
}

// ------------------------------------------------------------ loading

struct CasoCarga {
    const char* nome;
    // Group and procedure code in one string: "0310101012" selects rows whose GRUPOSUS is "03" and
    // whose CODIGOAMB is "10101012". Empty means no such filter.
    QString procedimento;   // x_procedimento
    bool unidade, porProcedimento;
    int turno;              // 0 all, 1 morning, 2 afternoon
    QStringList horas;
};

TEST_F(RegMarcacao, carregaODiaDoProfissionalComOsFiltros)
{
    medico(kMedico, "DR DOZE");
    medico(13, "DR TREZE");
    support::insertRow(db(), "UNIDADENEGOCIO", {{"CODIGO", 5}, {"NOME", "NORTE"}});
    // The times sit on both sides of the border between shifts: 13:00 still belongs to the morning
    // and 13:01 is the first minute of the afternoon. Each of the first four rows also lacks a
    // different mix of group, procedure and unit, so a filter that is ignored changes the list.
    marcacao(1, QTime(12, 58), {{"GRUPOSUS", "03"}, {"CODIGOAMB", "10101012"}, {"UNIDADENEGOCIO", 5}});
    marcacao(2, QTime(12, 59), {{"UNIDADENEGOCIO", 5}});
    marcacao(3, QTime(13, 0), {{"GRUPOSUS", "03"}, {"CODIGOAMB", "10101012"}});
    marcacao(4, QTime(13, 1), {{"CODIGOAMB", "10101012"}, {"UNIDADENEGOCIO", 5}});
    // This row and the next must not appear in any case: one belongs to another professional, the
    // other to the following day.
    marcacao(5, QTime(9, 0), {{"A_MEDICOS", 13}});
    marcacao(6, QTime(9, 0), {{"DATA", kDia.addDays(1)}});
    parametro("ExibirMarcacaoTurno", "S");

    // Worked through: unit 5 keeps rows 1, 2 and 4, and adding the procedure drops row 2, which
    // leaves 12:58 and 13:01. The user's procedure keeps rows 1 and 3, both no later than 13:00,
    // so its afternoon list is empty.
    const CasoCarga casos[] = {
        {"todas", {}, false, false, 0, {"12:58", "12:59", "13:00", "13:01"}},
        {"manha", {}, false, false, 1, {"12:58", "12:59", "13:00"}},
        {"tarde", {}, false, false, 2, {"13:01"}},
        {"procedimentoDoUsuario", "0310101012", false, false, 0, {"12:58", "13:00"}},
        {"procedimentoDoUsuarioTarde", "0310101012", false, false, 2, {}},
        {"unidade", {}, true, false, 0, {"12:58", "12:59", "13:01"}},
        {"unidadeEProcedimento", {}, true, true, 0, {"12:58", "13:01"}},
        {"unidadeManha", {}, true, false, 1, {"12:58", "12:59"}},
    };
    for (const CasoCarga& c : casos) {
        SCOPED_TRACE(c.nome);
        redefine("ProducaoPorUnidade", c.unidade ? "S" : "");
        TRegMarcacao& f = cria();
        f.x_procedimento = c.procedimento;
        // The procedure is added to the box by hand and selected as its last entry. This and the
        // shift buttons are set before carrega(), because the load it triggers is what reads them.
        if (c.unidade) {
            ui::testing::marcaCaixa(*f.CheckBoxProc, c.porProcedimento);
            f.DBLookupComboBoxProc->addItem("CONSULTA", "10101012");
            f.DBLookupComboBoxProc->setCurrentIndex(f.DBLookupComboBoxProc->count() - 1);
        }
        f.Todas->setChecked(c.turno == 0);
        f.Ate13->setChecked(c.turno == 1);
        f.Apos13->setChecked(c.turno == 2);
        carrega(f);
        EXPECT_EQ(horasMostradas(), c.horas);
        // None of the filter values may appear in the text of the query, be it date, group,
        // procedure, professional, shift limit or unit. They have to reach the database as
        // parameters.
        const QString texto = Dados->Marcacao->sql().text();
        for (const char* valor : {"2026", "03/10", "'03'", "10101012", "= 12", "=12", "13:00", "'5'", "= 5"})
            EXPECT_FALSE(texto.contains(QLatin1String(valor))) << valor;
        form_.reset();
    }
}

TEST_F(RegMarcacao, mesmoDiaEProfissionalSoAtualizaAQuantidade)
{
    medico(kMedico, "DR DOZE");
    marcacao(1, QTime(8, 0));
    TRegMarcacao& f = carrega(cria());
    EXPECT_EQ(f.DBText6->text(), "1");
    // Inserted behind the form's back. Clicking the day that is already selected must not reload
    // the list, which still holds 08:00 alone, yet the count beside it is read afresh and goes
    // from 1 to 2.
    marcacao(2, QTime(8, 30));
    ui::testing::clicaNoDia(*f.w_Data, f.w_Data->selectedDate());
    EXPECT_EQ(horasMostradas(), QStringList{"08:00"});
    EXPECT_EQ(f.DBText6->text(), "2");
}

TEST_F(RegMarcacao, diasDaTardeFicamEmNegrito)
{
    // Tuesday's default is zeroed and Thursday gets a figure in its QUINTA2T column alone, so
    // Thursday is the one weekday left to mark and to name.
    medico(kMedico, "DR DOZE", {{"TERCA2", 0}, {"QUINTA2T", 4}});
    TRegMarcacao& f = carrega(cria());
    // March 2026: Thursdays are 5, 12, 19 and 26.
    for (int dia = 1; dia <= 31; ++dia)
        EXPECT_EQ(f.DiaEmNegrito(dia), dia % 7 == 5) << dia;
    EXPECT_EQ(f.w_Data->dateTextFormat(QDate(2026, 3, 12)).fontWeight(), QFont::Bold);
    EXPECT_NE(f.w_Data->dateTextFormat(QDate(2026, 3, 10)).fontWeight(), QFont::Bold);
    EXPECT_EQ(f.w_dias->text(), "Qui");
}

// The two columns of a pair are added up for the weekday of the chosen day: w_D2 is 6 + 4 = 10 and
// w_D1 is 0 + 20 = 20. Sunday's 2 is not part of the sum, since kDia is a Tuesday, but it is
// enough to list "Dom", which comes after "Ter".
TEST_F(RegMarcacao, figurasDoDiaDaSemana)
{
    medico(kMedico, "DR DOZE", {{"TERCA2", 6}, {"TERCA2T", 4}, {"TERCA3", 0}, {"TERCA3T", 20},
                                {"TERCAH", QTime(7, 30)}, {"DOMINGO2T", 2}});
    TRegMarcacao& f = carrega(cria());
    EXPECT_EQ(f.w_D2->text(), "10");
    EXPECT_EQ(f.w_D1->text(), "20");
    EXPECT_EQ(f.w_horario->text(), "07:30");
    EXPECT_EQ(f.w_dias->text(), "Ter Dom");
}

TEST_F(RegMarcacao, codigoDesconhecidoAvisaELimpa)
{
    medico(kMedico, "DR DOZE");
    TRegMarcacao& f = carrega(cria());
    dialogs.expect(ui::Information, "Profissional não Cadastrado!");
    f.w_Codigo->setText("99");
    f.w_CodigoExit();
    EXPECT_TRUE(f.w_Codigo->text().isEmpty());
    // Only the box is emptied. The agenda stays with the professional loaded before, so a mistyped
    // code does not lose the day being worked on.
    EXPECT_EQ(f.AgendaMedico, kMedico);
}

struct CasoFeriado {
    const char* nome;
    QString marcacaoFeriado, amb;
    bool aviso, gradeOculta;
};

TEST_F(RegMarcacao, feriado)
{
    support::insertRow(db(), "FERIADO", {{"A_DATA", dia(kDia)}, {"A_NOME", "CARNAVAL"}, {"MENSAGEM", "Sem expediente"}});
    // The notice and the block are separate: with MarcacaoFeriado at "S" the user is still told of
    // the holiday but keeps the grid. With AMB at "N" there is neither, even though EME is "S".
    const CasoFeriado casos[] = {
        {"bloqueia", "", "S", true, true},
        {"permitido", "S", "S", true, false},
        {"semAmbulatorio", "", "N", false, false},
    };
    // Incremented before use, so the cases get the professionals 21, 22 and 23. Each has its own
    // row with its own AMB value.
    int codigo = 20;
    for (const CasoFeriado& c : casos) {
        SCOPED_TRACE(c.nome);
        medico(++codigo, "DR FERIADO", {{"AMB", c.amb}, {"EME", "S"}});
        redefine("MarcacaoFeriado", c.marcacaoFeriado);
        TRegMarcacao& f = cria();
        // Clears any earlier hiding, so that isHidden() below reports what leaving the code box
        // did.
        f.DBGrid1->show();
        if (c.aviso)
            dialogs.expect(ui::Information, "ATENÇÃO\rFeriado:CARNAVAL\rSem expediente");
        ui::testing::vaiAoDia(*f.w_Data, kDia);   // the day first, the professional after
        f.w_Codigo->setText(QString::number(codigo));
        // A blocked holiday hides the grid and also throws Abort, which stops the handler's
        // caller. In the other cases an exception would fail the test.
        if (c.gradeOculta)
            EXPECT_THROW(f.w_CodigoExit(), db::Abort);
        else
            f.w_CodigoExit();
        EXPECT_EQ(f.DBGrid1->isHidden(), c.gradeOculta);
        form_.reset();
    }
}

TEST_F(RegMarcacao, abreUmaSoVezNaArea)
{
    medico(kMedico, "DR DOZE");
    QMdiArea area;
    TRegMarcacao& f = TRegMarcacao::Abre(area);
    EXPECT_EQ(&TRegMarcacao::Abre(area), &f);
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(f.windowTitle(), "Agendamento de Consulta/Exames");
    // Nobody typed a code here: opening the window selects a professional by itself, and the one
    // this test inserted is number 12.
    EXPECT_EQ(f.AgendaMedico, kMedico);
    EXPECT_EQ(f.w_Codigo->text(), "12");
    // This form belongs to the class and not to form_, so it is destroyed explicitly, while the
    // area that holds its window still exists.
    TRegMarcacao::Destroi();
    EXPECT_EQ(TRegMarcacao::Instancia(), nullptr);
}

}  // namespace
}  // namespace regmarcacaotest
