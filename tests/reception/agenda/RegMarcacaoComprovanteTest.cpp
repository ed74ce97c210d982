// The appointment receipt in text: the standard and the business unit's receipts written
// to a file of the installation or to the label port, the arrival times, and the flags
// of the appointment.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/EngineError.h"
#include "platform/devices/DeviceError.h"
#include "platform/devices/ImpressoraEtiqueta.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "platform/util/IniFile.h"
#include "platform/util/Windows1252.h"
#include "reception/agenda/xRegMarcacao.h"
#include "RegMarcacaoDia.h"
#include "reception/agenda/xRegMarcacaoComprovante.h"
#include "reception/agenda/xRelComprovanteMarcacao.h"

namespace regmarcacaocomprovantetest {
namespace {

constexpr int kMedico = 12;
const QDate kDia(2026, 3, 10);   // a Tuesday

// Each of the five appointments covers one case of the receipt. A test opens the day with cria,
// presses the print button and reads the result back with linhas, or from a replaced printer or
// port. The flags of the appointment are then checked, because they depend on which receipt was
// printed and where it went.
class RegMarcacaoComprovante : public dadostest::ProgramaTest {
protected:
    RegMarcacaoComprovante() : ProgramaTest(1) {}
    // A bare file name ends up in the folder of the user's ini, which is where arquivo() looks for
    // it.
    QString userIni() const override { return QStringLiteral("[impressao]\nportprint=comprovante.txt\n"); }
    // The accents are there on purpose: the standard receipt prints this name without them.
    QVariantMap colunasEmpresa() const override { return {{"RAZAOSOCIAL", "HOSPITAL SÃO JOÃO"}}; }
    void preparaBanco() override
    {
        support::insertRow(db(), "GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "CLINICA"}});
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "01"}, {"NOME", "CARDIOLOGIA"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR AGENDA"}, {"ATIVO", "S"}, {"AMB", "S"},
                                             {"A_GRUPOM", 1}, {"ESPECIAL", "01"}});
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 20}, {"A_NOME", "RECEPCAO DOIS"}, {"ATIVO", "S"}});
        // The blanks around MATRICULA must not reach the paper; both receipts print 700123.
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 60}, {"A_NOME", "JOSÉ"}, {"SEXO", "M"},
                                              {"NASC", QDateTime(QDate(1980, 1, 2), QTime(0, 0))},
                                              {"MATRICULA", " 700123 "}, {"IDENTIDADE", "12345"}});
        support::insertRow(db(), "MATCOLETA", {{"INDICE", 1}, {"NOME", "SORO"}});
        // This service has a collection material and a temperature, the next one only a note, so
        // the guidance lines are tested in both forms.
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 5001}, {"A_CODAMB", "40301010"}, {"A_NOME", "HEMOGRAMA"},
                                              {"TABELA", 1}, {"MATCOLETA", 1}, {"TEMPERATURA", "2 A 8 GRAUS"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 5002}, {"A_CODAMB", "40302010"}, {"A_NOME", "GLICEMIA"},
                                              {"TABELA", 1}, {"OBSERVACAO", "JEJUM"}});
        // The street is stored with blanks on both sides and the phone as bare digits; the receipt
        // trims the one and formats the other.
        support::insertRow(db(), "UNIDADENEGOCIO", {{"CODIGO", 3}, {"NOME", "POSTO CENTRO"}, {"UND_LOGRADOURO", " RUA A "},
                                                    {"UND_BAIRRO", "CENTRO"}, {"UND_CIDADE", "SALVADOR"}, {"UND_UF", "BA"},
                                                    {"UND_TELEFONE", "71988887777"}});
        support::insertRow(db(), "UNIDADENEGOCIO", {{"CODIGO", 4}, {"NOME", "POSTO NORTE"}});
        // Builds a complete appointment and lets mais replace single columns. Inserting an
        // existing key overwrites its value, so a null QVariant in mais empties a column that has
        // a default.
        auto marcacao = [this](int numero, const QTime& hora, const QVariantMap& mais) {
            QVariantMap c{{"NUMERO", numero}, {"A_MEDICOS", kMedico}, {"DATA", dia(kDia)},
                          {"HORA", QDateTime(QDate(1899, 12, 30), hora)}, {"STATUS", 1}, {"CODIGO", kUsuario},
                          {"CODIGOPAC", 60}, {"PACIENTE", "JOSÉ"}, {"CONVENIO", 1}, {"CODIGOAMB", "40301010"},
                          {"A_NOME1", "HEMOGRAMA"}, {"CODIGOPROC", 5001}, {"OBSERVACAO", "JEJUM DE 8 HORAS"},
                          {"VERSAO1", "3.1"}};
            for (auto it = mais.begin(); it != mais.end(); ++it)
                c.insert(it.key(), it.value());
            support::insertRow(db(), "MARCACAO", c);
        };
        // 11:59 and 12:00 stand on either side of noon, where the arrival period changes.
        marcacao(1, QTime(11, 59), {});
        // USER2 makes the last changer appear as the one who booked, and the group is put before
        // the procedure code: 04 and 40301010 give 0440301010.
        marcacao(2, QTime(12, 0), {{"USER2", 20}, {"GRUPOSUS", "04"}});
        // The escape character is a literal of its own because in "\x1bBC" the letters B and C
        // would be read as further hex digits. The name has 50 characters with it and 49 without.
        marcacao(3, QTime(9, 0), {{"PACIENTE", QString(47, QLatin1Char('A')) + QStringLiteral("\x1b") + "BC"}});
        marcacao(4, QTime(9, 30), {{"UNIDADENEGOCIO", 3}, {"UNIDADENEGOCIO_SOLICITANTE", 4}});
        // Both the name and the patient number are null here, which is what the print button
        // refuses.
        marcacao(5, QTime(10, 0), {{"PACIENTE", QVariant()}, {"CODIGOPAC", QVariant()}});
        support::insertRow(db(), "MARCACAO_PROC", {{"ID_MARCACAO", 4}, {"ID_SERVICO", 5001}, {"PROCEDIEMNTO", "0040301010"},
                                                   {"QTDE", 1}});
        support::insertRow(db(), "MARCACAO_PROC", {{"ID_MARCACAO", 4}, {"ID_SERVICO", 5002}, {"PROCEDIEMNTO", "0040302010"},
                                                   {"QTDE", 1}});
    }
    void TearDown() override
    {
        // The port double and the captures of the print hook are locals of a test that has already
        // ended, so both are cleared before the form and the base fixture go.
        devices::PortaEtiqueta::instala(nullptr);
        ImprimeTextoComprovante() = nullptr;
        form_.reset();
        ProgramaTest::TearDown();
    }
    // May be called several times in one test. Each call replaces form_ and destroys the earlier
    // form, so a reference from a previous call must not be used afterwards.
    TRegMarcacao& cria(int numero)
    {
        form_ = regmarcacaotestes::AbreODia(kMedico, kDia);
        // An ASSERT would need a function returning void, so a failed locate is recorded here and
        // the test goes on.
        EXPECT_TRUE(Dados->Marcacao->locate("NUMERO", numero));
        return *form_;
    }
    QString arquivo() const { return QDir(QFileInfo(IniUser->path()).absolutePath()).filePath("comprovante.txt"); }
    // Reads the receipt as bytes, so the line ends are checked as written. The text must end in CR
    // LF; the split then yields one empty piece after the last line end, and that is dropped so
    // that blank lines at the foot are counted exactly.
    QStringList linhas()
    {
        QFile f(arquivo());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QStringList l = util::fromWindows1252(bytes).split(QStringLiteral("\r\n"));
        l.removeLast();
        return l;
    }
    QVariant flag(int numero, const char* c) { return coluna("MARCACAO", QString::fromLatin1(c), "NUMERO", numero); }
    std::unique_ptr<TRegMarcacao> form_;
};

QString hoje() { return QDate::currentDate().toString("dd/MM/yyyy"); }

// The patient's age today (born on 02/01/1980).
int idadeHoje()
{
    const QDate d = QDate::currentDate();
    // The year difference is one too many until the birthday: on 01/01/2026 it gives 46 - 1 = 45,
    // and on 02/01/2026 it gives 46.
    return d.year() - 1980 - (d < QDate(d.year(), 1, 2) ? 1 : 0);
}

// The lines of the current time compared by their start.
void comparaLinhas(const QStringList& lidas, const QStringList& esperadas)
{
    // Different sizes end the comparison here, before the loop could index past the shorter list.
    ASSERT_EQ(lidas.size(), esperadas.size()) << lidas.join('|').toStdString();
    for (int i = 0; i < lidas.size(); ++i) {
        // A trailing asterisk means that only the text before it must match: "Hora:*" accepts any
        // time, and a lone "*" accepts any line.
        if (esperadas[i].endsWith(QLatin1Char('*')))
            EXPECT_TRUE(lidas[i].startsWith(esperadas[i].chopped(1))) << i << ": " << lidas[i].toStdString();
        else
            EXPECT_EQ(lidas[i], esperadas[i]) << i;
    }
}

// Builds the standard receipt as expected. The two switches insert one line each, so they shift
// what follows: without chegada the patient's name is at index 10, with it at 11.
QStringList padrao(const QString& horario, const QString& nome, const QString& procedimento, const QString& agendou,
                   bool chegada, bool obs15)
{
    // The rules are 46 characters wide although the text fields are padded to 50; the unit's
    // receipt uses 44.
    const QString igual(46, QLatin1Char('='));
    const int idade = idadeHoje();
    QStringList l{QStringLiteral("HOSPITAL SAO JOAO").leftJustified(50),
                  QStringLiteral("Sistema de Gerenciamento Ambulatorial").leftJustified(50), "*", igual,
                  "Atendimento: 10/03/2026", horario, "Redoda......: DR AGENDA",
                  "Observacao..: " + QStringLiteral("JEJUM DE 8 HORAS").leftJustified(50)};
    if (chegada)
        l << "*** OBS.: ATENDIMENTO POR ORDEM DE CHEGADA. ***";
    l << "Procedimento: " + procedimento << igual << "Nome:" + nome
      << QStringLiteral("Nasc:02/01/1980 - %1 anos Sexo:M").arg(idade) << "Doc.:700123" << "CI..:12345" << igual
      << "Agendado por.:" + agendou << QStringLiteral("Dt. Marcação.:") + hoje() + " Hora:*" << QStringLiteral("Hora Marcação:*");
    if (obs15)
        l << QStringLiteral("OBSERVAÇÃO: Favor comparecer 15 minutos antes.");
    l << QString(46, QLatin1Char('-')) << QStringLiteral("QUARELSOFT-Tovane Informática-3.1");
    // The standard receipt ends with fourteen blank lines, the unit's with seven.
    for (int i = 0; i < 14; ++i)
        l << QString();
    return l;
}

TEST_F(RegMarcacaoComprovante, padraoNoArquivoLinhaALinha)
{
    // The name of the logged-in user is read from the database instead of being repeated here.
    const QString booking = coluna("USUARIOS", "A_NOME", "CODIGO", kUsuario).toString();
    TRegMarcacao& f = cria(1);
    f.SpeedButton16Click();
    comparaLinhas(linhas(), padrao("Horario: 11:59", QStringLiteral("JOSE").leftJustified(50),
                                   QStringLiteral("40301010-HEMOGRAMA").leftJustified(50), booking, false, false));
    // The comparison above lets any text pass at this index, so the title with the appointment's
    // number is checked apart.
    EXPECT_EQ(linhas()[2], QStringLiteral("Comprovante de Agendamento No 1").leftJustified(50));
    EXPECT_EQ(flag(1, "IMPRESSOETIQUETA").toString(), "S");
    // The two flags differ in kind: IMPRESSOETIQUETA holds a plain S, IMPRESSO the number of the
    // user who printed.
    EXPECT_EQ(flag(1, "IMPRESSO").toInt(), kUsuario);

    // With the SUS group, the last changer as the booking user and the 15-minute note.
    cria(2);
    // f refers to the form that cria(2) has just replaced, so from here on the test goes through
    // form_.
    form_->cbObsNaEtiqueta->setChecked(true);
    form_->SpeedButton16Click();
    // The group's two digits take room in the procedure field, which is padded to 47 instead of
    // 50.
    comparaLinhas(linhas(), padrao("Horario: 12:00", QStringLiteral("JOSE").leftJustified(50),
                                   QStringLiteral("0440301010-HEMOGRAMA").leftJustified(47), "RECEPCAO DOIS", false, true));
    // The tick serves one receipt and is cleared after printing, so the next patient does not get
    // the note by accident.
    EXPECT_FALSE(form_->cbObsNaEtiqueta->isChecked());

    // A control character typed into the name is gone before the name is padded.
    cria(3);
    form_->SpeedButton16Click();
    // 47 letters and BC make 49, so one blank follows. Had the control character been removed
    // after the padding, the line would be one character short.
    EXPECT_EQ(linhas()[10], "Nome:" + (QString(47, QLatin1Char('A')) + "BC").leftJustified(50));
}

// With this setting the exact time gives way to a period: 11:59 falls into the morning one and
// 12:00 into the afternoon one. The note on order of arrival comes along and takes index 8.
TEST_F(RegMarcacaoComprovante, horarioDeChegada)
{
    parametro("EtiqMarcModificada2", "S");
    for (const auto& [numero, texto] : {std::pair{1, "das 07:00 as 09:00"}, std::pair{2, "das 13:00 as 14:30"}}) {
        TRegMarcacao& f = cria(numero);
        f.SpeedButton16Click();
        const QStringList l = linhas();
        EXPECT_EQ(l[5], QStringLiteral("Horario de chegada: ") + texto);
        EXPECT_EQ(l[8], "*** OBS.: ATENDIMENTO POR ORDEM DE CHEGADA. ***");
    }
}

// The arrival time is taken from the professional's columns for the weekday; those of Tuesday
// begin with TERCA, and a T at the end marks the afternoon. Unlike the periods above, 12:00 and
// 12:30 still count as morning here, and 13:00 is afternoon.
TEST_F(RegMarcacaoComprovante, chegadaPeloTurnoDoDia)
{
    const QVariantMap comTarde{{"TERCA2", 10}, {"TERCAH", QTime(7, 30)}, {"TERCA2T", 8}, {"TERCAHT", QTime(13, 15)}};
    QVariantMap semTarde = comTarde;
    // Only the afternoon's count is removed and its time stays, which shows that the count
    // decides: 13:00 then gives an empty text and does not fall back to the morning's 07:30.
    semTarde.remove("TERCA2T");
    const struct {
        QTime hora;
        const QVariantMap* medico;
        const char* texto;
    } casos[] = {{QTime(11, 59), &comTarde, "07:30"}, {QTime(12, 0), &comTarde, "07:30"},
                 {QTime(12, 30), &comTarde, "07:30"}, {QTime(13, 0), &comTarde, "13:15"},
                 {QTime(13, 0), &semTarde, ""},      {QTime(9, 0), &semTarde, "07:30"}};
    for (const auto& c : casos)
        EXPECT_EQ(HorarioChegadaTurno(*c.medico, kDia, c.hora), c.texto) << c.hora.toString().toStdString();
    EXPECT_EQ(HorarioChegadaTurno(comTarde, kDia.addDays(1), QTime(9, 0)), "");   // Wednesday has no count
}

// With production by unit active and zebramarcacao set, the unit's receipt is written to the file
// and also handed to the print hook.
TEST_F(RegMarcacaoComprovante, unidadeComProcedimentosEOrientacoes)
{
    QString titulo, impresso;
    // Takes the place of the printing step and keeps the title and text for the checks below.
    ImprimeTextoComprovante() = [&](const QString& t, const QString& texto) {
        titulo = t;
        impresso = texto;
    };
    IniUser->writeString("impressao", "zebramarcacao", "S");
    TRegMarcacao& f = cria(4);
    f.ProducaoPorUnidadeAtiva = true;
    f.SpeedButton16Click();
    const QString igual(44, QLatin1Char('='));
    const QString booking = coluna("USUARIOS", "A_NOME", "CODIGO", kUsuario).toString();
    const int idade = idadeHoje();
    // The appointment's own procedure comes first, then the rows of MARCACAO_PROC with their
    // ten-digit codes, each followed by its guidance. Accents are kept here, and 71988887777 is
    // printed as (71) 98888-7777.
    QStringList esperadas{QStringLiteral("Comprovante de Agendamento Nº 4"), igual, "Atendimento: 10/03/2026",
                          QStringLiteral("Horário: 09:30"), igual, "Profissional: DR AGENDA", "",
                          "***OBS.:ATENDIMENTO POR ORDEM DE CHEGADA***", "Especialidade: CARDIOLOGIA",
                          "Procedimento: 40301010-HEMOGRAMA",
                          QStringLiteral("Orientações: Material de Coleta: SOROTemperatura da Amostra: 2 A 8 GRAUS"),
                          "              0040301010-HEMOGRAMA",
                          QStringLiteral("Orientações: Material de Coleta: SOROTemperatura da Amostra: 2 A 8 GRAUS"),
                          "              0040302010-GLICEMIA", QStringLiteral("Orientações: Obs.:JEJUM"),
                          QStringLiteral("Observações: JEJUM DE 8 HORAS"), igual, QStringLiteral("Paciente:JOSÉ"),
                          QStringLiteral("Data de Nascimento:02/01/1980 - %1 anos Sexo:M").arg(idade), "CNS:700123",
                          "Identidade:12345", igual, "Unidade de Atendimento: POSTO CENTRO",
                          QStringLiteral("Endereço:RUA A,"), "CENTRO,", "SALVADOR-BA", "Telefone:(71) 98888-7777", igual,
                          "Agendado por.:" + booking, QStringLiteral("Data da Marcação.:") + hoje() + " Hora:*", igual,
                          "Unidade Solicitante: POSTO NORTE", QStringLiteral("QUARELSOFT-Tovane Informática")};
    for (int i = 0; i < 7; ++i)
        esperadas << QString();
    comparaLinhas(linhas(), esperadas);
    EXPECT_EQ(titulo, "Comprovante de Marcacao");
    EXPECT_TRUE(impresso.startsWith(QStringLiteral("Comprovante de Agendamento Nº 4\r\n")));
    EXPECT_EQ(flag(4, "IMPRESSOETIQUETA").toString(), "S");
}

// Shows when the flag stays empty: after the unit's receipt on the port, and after a standard
// receipt whose destination cannot be opened.
TEST_F(RegMarcacaoComprovante, portaLPTEPortaQueNaoAbre)
{
    devices::ImpressoraEtiquetaArquivo dupla;
    devices::PortaEtiqueta::instala(&dupla);
    IniUser->writeString("impressao", "zebramarcacao", "S");
    // A port name instead of a file name sends the bytes to the label port, where the double
    // collects them as one job.
    IniUser->writeString("impressao", "portprint", "LPT1");
    TRegMarcacao& f = cria(4);
    f.ProducaoPorUnidadeAtiva = true;
    f.SpeedButton16Click();
    ASSERT_EQ(dupla.trabalhos.size(), 1u);
    EXPECT_TRUE(util::fromWindows1252(dupla.trabalhos[0].bytes).startsWith(QStringLiteral("Comprovante de Agendamento Nº 4\r\n")));
    EXPECT_TRUE(flag(4, "IMPRESSOETIQUETA").isNull());   // the unit's receipt on the port is not flagged

    // The folder does not exist, so opening the file fails and the button throws DeviceError.
    IniUser->writeString("impressao", "portprint", QDir::temp().filePath("nao-existe/comprovante.txt"));
    // Back to the standard receipt, which does set the flag when it succeeds; the null below
    // therefore shows that the flag waits for the output to work.
    f.ProducaoPorUnidadeAtiva = false;
    EXPECT_THROW(f.SpeedButton16Click(), devices::DeviceError);
    EXPECT_TRUE(flag(4, "IMPRESSOETIQUETA").isNull());
}

// Both refusals warn the user and then throw Abort, which stops the handler before the file is
// created.
TEST_F(RegMarcacaoComprovante, semPacienteOuAntesDeSalvar)
{
    TRegMarcacao& f = cria(5);
    dialogs.expect(ui::Warning, QStringLiteral("Favor escolher um horário com paciente"));
    EXPECT_THROW(f.SpeedButton16Click(), db::Abort);
    EXPECT_EQ(flag(5, "IMPRESSO").toInt(), kUsuario);   // the request is recorded first
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 1));
    // An open edit alone is enough for the refusal, even though no value was changed.
    Dados->Marcacao->edit();
    dialogs.expect(ui::Warning, QStringLiteral("Impossível imprimir antes de salvar!"));
    EXPECT_THROW(f.SpeedButton16Click(), db::Abort);
    Dados->Marcacao->cancel();
    EXPECT_FALSE(QFile::exists(arquivo()));
}


// Runs an outside program and returns what it wrote to standard output. One that is not installed
// makes waitForFinished return false, which fails the test here with its name; the empty result
// then also fails callers that check it.
QString roda(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForFinished(30000)) << programa.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Checks the barcode as a scanner would see it: the report is exported to PDF, drawn as an image
// and decoded, and the result must be the appointment's number.
TEST_F(RegMarcacaoComprovante, relatorioComCodigoDeBarrasLegivel)
{
    TRegMarcacao& f = cria(4);
    TRelComprovanteMarcacao relatorio;
    // These lines stop at the rule after the requesting unit; the footer and the blank lines of
    // the printed text are not among them.
    const QStringList linhas = f.ComprovanteUnidade(true);
    EXPECT_EQ(linhas.last(), QString(44, QLatin1Char('=')));
    EXPECT_EQ(linhas.at(linhas.size() - 2), "Unidade Solicitante: POSTO NORTE");
    const report::Document& d = relatorio.Prepara(4, "HOSPITAL TESTE", linhas);
    ASSERT_EQ(d.pageCount(), 1);
    const QString texto = d.texts().join(QLatin1Char(10));
    EXPECT_TRUE(texto.contains(QStringLiteral("Comprovante de Marcação")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Sistema de Gerenciamento Ambulatorial")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Comprovante de Agendamento Nº 4")));

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("comprovante.pdf");
    relatorio.exportPdf(pdf);
    // The dash makes pdftotext write to standard output, where roda picks the text up.
    EXPECT_TRUE(roda("pdftotext", {pdf, "-"}).contains(QStringLiteral("Profissional: DR AGENDA")));
    // With -singlefile the image is named pagina.png, without a page number, so the next step can
    // name it directly.
    roda("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, pasta.filePath("pagina")});
    // --raw leaves out the barcode type that zbarimg would otherwise print before the value.
    EXPECT_EQ(roda("zbarimg", {"--quiet", "--raw", pasta.filePath("pagina.png")}).trimmed(), "4");
}

// Without zebramarcacao in the ini, the unit's receipt opens as a report preview. It writes no
// file and leaves the flag empty.
TEST_F(RegMarcacaoComprovante, unidadeSemEtiquetaMostraORelatorio)
{
    ui::testing::ScriptedModal modal;
    QString mostrado;
    // The script answers the modal window at once; otherwise the click would wait for somebody to
    // close it.
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow& w) {
        mostrado = w.windowTitle();
        return int(QDialog::Rejected);
    });
    TRegMarcacao& f = cria(4);
    f.ProducaoPorUnidadeAtiva = true;
    f.SpeedButton16Click();
    EXPECT_EQ(modal.count<report::PreviewWindow>(), 1);
    EXPECT_FALSE(QFile::exists(arquivo()));
    EXPECT_TRUE(flag(4, "IMPRESSOETIQUETA").isNull());
}

}  // namespace
}  // namespace regmarcacaocomprovantetest
