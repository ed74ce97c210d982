// The prints: the manual prescription and the document prints on A4 and A5, read back
// from their PDF.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "ImpressosFixture.h"
#include "printing/prescriptions/xReceita.h"
#include "printing/prescriptions/xReceita2.h"
#include "printing/prescriptions/xReceitaA4.h"
#include "core/xPrograma.h"
#include "core/xRecursoVersao.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

namespace impressostest {
namespace {

// Prints prescriptions and documents through the attendance frame and checks the text that comes
// back in ultimoTexto, the layout titles in impressos or the report's own controls. A test first
// writes its rows with item() or documento() and sets its parameters, then prints by
// receitaManual() or by a click on the frame. Rows changed by direct SQL while a dataset is open
// need that dataset closed and opened, or repositioned, before the next print.
class ImpressaoReceita : public ImpressosTest {
protected:
    void item(const QVariantMap& colunas)
    {
        // The row is tied to the value codigocps has at this moment, so a test that switches to
        // another attendance has to do so before adding items.
        QVariantMap c = colunas;
        c.insert(QStringLiteral("CODIGOCPS7"), codigocps);
        support::insertRow(db(), "CPS7", c);
    }
    // Turns the frame to the manual tab before the click and returns the text of that print.
    // Afterwards the printed report can be reached through frame->Receita, which is how the tests
    // read heights and positions. A test that only changed a parameter may click again on the same
    // frame instead of calling this.
    QString receitaManual()
    {
        TfrImpresso& f = criaFrame();
        f.PageControl6->setCurrentWidget(f.TabManual);
        f.ReceitaMedicaClick(f.CheckBoxDiretoManual);
        return ultimoTexto;
    }
    int documento(const QVariantMap& colunas = {})
    {
        // The default date is 9 March 2026, which the footer test expects back as 09/03/2026;
        // PAPEL is left out, so a test that cares about the layout passes it.
        return support::insertRow(db(), "CPSIMPRESSO",
                                  junta({{"CODIGOCPS", codigocps}, {"TITULO", "ATESTADO"},
                                         {"TEXTO", "Atesto que o paciente esteve em consulta."},
                                         {"DATA", dia(QDate(2026, 3, 9))}},
                                        colunas),
                                  "INDICE")
            .toInt();
    }
};

TEST_F(ImpressaoReceita, linhasNumeradasOuComTraco)
{
    // Three items are enough to tell a running counter from a constant: the first must carry 1 and
    // the last 3.
    for (const char* nome : {"Dipirona 500mg", "Amoxicilina 500mg", "Omeprazol 20mg"})
        item({{"NOME", nome}});
    parametro(QStringLiteral("MODELORECEITA"), QStringLiteral("0"));
    const QString numerado = receitaManual();
    // The gap between counter and name is matched with \s+, since text read back from a page does
    // not keep a fixed number of blanks between two columns.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("- Itens Prescritos\\s+-")).match(numerado).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("1\\s+Dipirona 500mg")).match(numerado).hasMatch()) << numerado.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("3\\s+Omeprazol 20mg")).match(numerado).hasMatch());
    EXPECT_TRUE(numerado.contains(QStringLiteral("DR CARLOS")));
    EXPECT_TRUE(numerado.contains(QStringLiteral("CRM - 12345 / BA")));

    parametro(QStringLiteral("RM_CONTADOR"), QStringLiteral("S"));
    parametro(QStringLiteral("RM_A5_R"), QStringLiteral("N"));
    // Clicks again on the same frame, still on its manual tab, so the two parameters just changed
    // have to be read at print time. The counter gives way to a dash, and the "Itens Prescritos"
    // title to "R/".
    frame->ReceitaMedicaClick(frame->CheckBoxDiretoManual);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("-\\s+Amoxicilina 500mg")).match(ultimoTexto).hasMatch());
    EXPECT_TRUE(ultimoTexto.contains(QStringLiteral("R/")));
    EXPECT_FALSE(ultimoTexto.contains(QStringLiteral("Itens Prescritos")));
}

TEST_F(ImpressaoReceita, rodapeNomeiaOProgramaComoOSobre)
{
    RecursoVersao::Define({{QStringLiteral("ProductName"), QStringLiteral("Estação Clínica")},
                           {QStringLiteral("LegalCopyright"), QStringLiteral("Equipe da Estação")}});
    item({{"NOME", "Dipirona"}});
    const QString texto = receitaManual();
    // The text is already held in a local, so the resource can be withdrawn before the checks and
    // does not colour the prints of later tests.
    RecursoVersao::Remove();
    EXPECT_TRUE(texto.contains(QStringLiteral("Estação Clínica")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Equipe da Estação")));
}

TEST_F(ImpressaoReceita, colunasEstruturadasComUmBrancoOuONome)
{
    // With only NOME filled the line is printed as it was typed, commas included.
    item({{"NOME", "Dipirona, Xarope, uso oral"}});
    // Once the structured columns are filled they replace NOME. They are joined by one blank each:
    // Paracetamol, oral, 2, comprimidos and de 8/8 horas become "Paracetamol oral 2 comprimidos de
    // 8/8 horas".
    item({{"NOME", "ignorado"}, {"MEDICAMENTO", "Paracetamol"}, {"TIPO_ADM", "oral"}, {"QUANTIDADE", 2},
          {"TIPO_APRES", "comprimidos"}, {"TIPO_POSOLOGIA", "de 8/8 horas"}});
    const QString texto = receitaManual();
    EXPECT_TRUE(texto.contains(QStringLiteral("Dipirona, Xarope, uso oral")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Paracetamol oral 2 comprimidos de 8/8 horas")));
    EXPECT_FALSE(texto.contains(QStringLiteral("ignorado")));
}

TEST_F(ImpressaoReceita, numeroDoAtendimentoEPosologiaSaemInteiros)
{
    // The fixture's attendance is swapped for one with a five-digit number, and the shared CPS1 is
    // moved to it before the print. item() comes after, so that its row belongs to 90910.
    codigocps = insereAtendimento(kPaciente, kMedico, QDate::currentDate(), {{"CODIGOCPS", 90910}});
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
    // The values bring their own leading comma, and the joining blank still goes in front of it,
    // hence "500MG , uso oral 21 , Capsula" in the expected text.
    item({{"NOME", "ignorado"}, {"MEDICAMENTO", "AMOXICILINA 500MG"}, {"TIPO_ADM", ", uso oral"}, {"QUANTIDADE", 21},
          {"TIPO_APRES", ", Capsula"}, {"TIPO_POSOLOGIA", ", 3 vezes ao dia (8/8 horas)"}});
    // Pairs of font size and left margin, from no margin at all to a wide one. In each of them the
    // attendance number and the dosage must come out whole, not cut at an edge.
    const struct {
        const char* fonte;
        const char* margem;
    } casos[] = {{"10", "30"}, {"12", "30"}, {"10", "0"}, {"11", "60"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.fonte) + "/" + c.margem);
        parametro(QStringLiteral("RM_TAMANHO_FONTE"), QString::fromLatin1(c.fonte));
        parametro(QStringLiteral("RM_MARGEM_ESQ"), QString::fromLatin1(c.margem));
        // simplified() folds line breaks and runs of blanks into one blank, so a dosage that wraps
        // at a larger font or margin still matches.
        const QString texto = receitaManual().simplified();
        EXPECT_TRUE(texto.contains(QStringLiteral("Atendimento: 90910"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(
            QStringLiteral("AMOXICILINA 500MG , uso oral 21 , Capsula , 3 vezes ao dia (8/8 horas)")))
            << texto.toStdString();
    }
}

// A long name breaks inside the A5 page at the default margin, and the rows under it go
// down instead of being printed over.
TEST_F(ImpressaoReceita, nomeLongoQuebraDentroDaPaginaEDesceAsLinhas)
{
    const QString nome = QStringLiteral("MARIA APARECIDA DOS SANTOS FIGUEIREDO CAVALCANTI");
    item({{"NOME", "Dipirona 500mg"}});
    // The short name goes first and the long one last, so after the loop the frame still holds the
    // print with the long name.
    for (const QString& n : {QStringLiteral("JOSE DA SILVA"), nome}) {
        SCOPED_TRACE(n.toStdString());
        db::exec(db(), QStringLiteral("UPDATE PACIENTE SET A_NOME = :N, NASC = DATE '1970-05-02' WHERE CODIGOPAC = :P"),
                 {{"N", n}, {"P", kPaciente}});
        // Closed after the update so that the next print has to fetch the patient again instead of
        // showing the row it already held.
        Dados->Paciente->close();
        const QString texto = receitaManual().simplified();
        const TReceita& r = *frame->Receita;
        // The right edge of the name may reach the content width of the page but not pass it; the
        // 0.01 only absorbs rounding.
        EXPECT_LE(r.QRLNome->geometry.right(), r.page.contentWidth() + 0.01);
        EXPECT_TRUE(texto.contains(n)) << texto.toStdString();
        // Each row is checked against the bottom of the one above it, not against a fixed place:
        // the birth date starts at least 0.5 below the name, and the items title not before the
        // birth date ends. A name that takes more lines therefore has to push both down.
        EXPECT_GE(r.QRLNasc->geometry.top(), r.QRLNome->geometry.bottom() + 0.5);
        EXPECT_GE(r.QRLItensTitulo->geometry.top(), r.QRLNasc->geometry.bottom());
        // The date stored as 1970-05-02 is printed day first, and must stay readable under the
        // name of either length.
        EXPECT_TRUE(texto.contains(QStringLiteral("02/05/1970"))) << texto.toStdString();
    }
    // Reads the long-name print, the last of the loop: the birth date has moved down past 11.
    EXPECT_GT(frame->Receita->QRLNasc->geometry.top(), 11);
}

// The manual prescription of a workstation that never chose its heading names the
// hospital and its address; "NAO" (pre-printed paper) leaves the heading's space blank.
TEST_F(ImpressaoReceita, receitaManualComONomeEOEnderecoDoHospital)
{
    // The address is stored in three columns and printed as one line, street, number and district
    // giving "RUA DAS FLORES, 120 - CENTRO".
    db::exec(db(), QStringLiteral("UPDATE EMPRESAS SET ENDERECO = 'RUA DAS FLORES', NUMERO = '120', BAIRRO = 'CENTRO'"));
    // The open dataset does not show a row changed by direct SQL, so it is reopened before the
    // heading is read.
    Dados->Empresas->close();
    Dados->Empresas->open();
    item({{"NOME", "Dipirona 500mg"}});
    QString texto = receitaManual().simplified();
    // imprimetituloreceita has not been set yet at this point, so this is the default: the heading
    // band is on.
    EXPECT_TRUE(frame->Receita->QRBandCabecalho->enabled);
    EXPECT_TRUE(texto.contains(QStringLiteral("HOSPITAL TESTE"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("RUA DAS FLORES, 120 - CENTRO"))) << texto.toStdString();
    // From here on the setting exists with NAO, and the hospital's name has to be gone from the
    // very next print.
    ajuste(QStringLiteral("imprimetituloreceita"), QStringLiteral("NAO"));
    texto = receitaManual().simplified();
    EXPECT_FALSE(texto.contains(QStringLiteral("HOSPITAL TESTE"))) << texto.toStdString();
}

TEST_F(ImpressaoReceita, emDuasLinhasOUsoComecaSobOMedicamentoInteiro)
{
    parametro(QStringLiteral("MODELORECEITA"), QStringLiteral("0"));
    // "S" splits each item in two, the medicine above and its use below.
    parametro(QStringLiteral("RM_2LINAS_MED"), QStringLiteral("S"));
    // Long enough to need more than one line, so a use printed too early would land in the middle
    // of the name and break the expected sequence.
    const QString medicamento =
        QStringLiteral("AMOXICILINA TRIIDRATADA + CLAVULANATO DE POTASSIO 875MG + 125MG COMPRIMIDO REVESTIDO");
    item({{"NOME", "ignorado"}, {"MEDICAMENTO", medicamento}, {"TIPO_ADM", "oral"}, {"QUANTIDADE", 21},
          {"TIPO_APRES", "Capsula"}, {"TIPO_POSOLOGIA", "3 vezes ao Dia (8/8 horas) por 7 dias, após as refeições"}});
    const QString texto = receitaManual().simplified();
    // The use is reordered and worded: the quantity and form come first, then "oral" becomes "via
    // oral", then the dosage. 21, Capsula and oral give "Uso: 21 Capsula, via oral, 3 vezes ao
    // Dia".
    EXPECT_TRUE(texto.contains(medicamento + QStringLiteral(" Uso: 21 Capsula, via oral, 3 vezes ao Dia (8/8 horas) "
                                                            "por 7 dias, após as refeições")))
        << texto.toStdString();
}

TEST_F(ImpressaoReceita, rodapeDataSimEmMinusculasDaAlturaCheia)
{
    // Lower case on purpose: the setting has to count as yes however it was typed.
    ajuste(QStringLiteral("rodapedatareceita"), QStringLiteral("sim"));
    parametro(QStringLiteral("RM_MARGEM_RDPE"), QStringLiteral("20"));
    receitaManual();
    // The height is compared in report units, so the 147 pixels go through report::px() first.
    EXPECT_DOUBLE_EQ(frame->Receita->QRBandCarimbo->height, report::px(147));
    ajuste(QStringLiteral("rodapedatareceita"), QStringLiteral("NAO"));
    frame->ReceitaMedicaClick(frame->CheckBoxDiretoManual);
    // Without the date footer the band shrinks to nothing and takes no room on the page.
    EXPECT_DOUBLE_EQ(frame->Receita->QRBandCarimbo->height, 0);
}

TEST_F(ImpressaoReceita, papelDoDocumentoEscolheOLayout)
{
    struct Caso {
        const char* papel;
        const char* papelreceita;
        const char* PapelReceita;
        const char* layout;
    };
    // The document's own PAPEL comes first, then the PapelReceita parameter, then the papelreceita
    // setting, and A5 when all three are empty. The first row has A5 against two A4 and prints
    // Receita2; the third has an empty PAPEL, where A5 in the parameter beats A4 in the setting.
    // The two names differ only in their capitals but are separate sources, one written by
    // parametro() and the other by ajuste().
    const Caso casos[] = {
        {"A5", "A4", "A4", "Relatório do TREVANO - Receita2"},
        {"A4", "", "", "Relatório do TREVANO - ReceitaA4"},
        {"", "A4", "A5", "Relatório do TREVANO - Receita2"},
        {"", "A4", "", "Relatório do TREVANO - ReceitaA4"},
        {"", "", "", "Relatório do TREVANO - Receita2"},
    };
    TfrImpresso& f = criaFrame();
    for (const Caso& c : casos) {
        // Only this case's document may be left, or the frame could print the one of an earlier
        // case.
        db::exec(db(), QStringLiteral("DELETE FROM CPSIMPRESSO"));
        documento({{"PAPEL", c.papel}});
        ajuste(QStringLiteral("papelreceita"), QString::fromUtf8(c.papelreceita));
        // Cuts the two parallel lists back to one entry each, so nothing an earlier case put there
        // is left when PapelReceita is set just below.
        VetorConfig = QStringList{QStringLiteral("NUMEROTOTALVETOR")};
        VetorConfigVal = QStringList{QStringLiteral("1")};
        parametro(QStringLiteral("PapelReceita"), QString::fromUtf8(c.PapelReceita));
        f.CPSImpresso->close();
        f.CPSImpresso->open();
        impressos.clear();
        f.ImpCadImpClick();
        // Has to stop the test on failure, because the next line reads the first entry.
        ASSERT_EQ(impressos.size(), 1);
        EXPECT_EQ(impressos[0], QString::fromUtf8(c.layout)) << c.papel << "|" << c.papelreceita << "|" << c.PapelReceita;
    }
    // Looks at the text of the last case only, the one where no source names a paper: falling back
    // to A5 still prints the body and the patient.
    EXPECT_TRUE(ultimoTexto.contains(QStringLiteral("Atesto que o paciente esteve em consulta.")));
    EXPECT_TRUE(ultimoTexto.contains(QStringLiteral("JOSE DA SILVA")));
}

TEST_F(ImpressaoReceita, cabecalhoNDoDocumentoVenceOAjuste)
{
    // The setting asks for the heading and the document refuses it, so a missing hospital name can
    // only come from the document's CABECALHO.
    ajuste(QStringLiteral("imprimetituloreceita"), QStringLiteral("SIM"));
    documento({{"PAPEL", "A4"}, {"CABECALHO", "N"}});
    TfrImpresso& f = criaFrame();
    f.ImpCadImpClick();
    EXPECT_FALSE(f.ReceitaA4->QRBandCabecalho->enabled);
    EXPECT_FALSE(ultimoTexto.contains(QStringLiteral("HOSPITAL TESTE")));
    db::exec(db(), QStringLiteral("UPDATE CPSIMPRESSO SET CABECALHO = 'S'"));
    // The frame's own dataset is reopened to pick up the new CABECALHO; without it the second
    // print would repeat the first.
    f.CPSImpresso->close();
    f.CPSImpresso->open();
    f.ImpCadImpClick();
    EXPECT_TRUE(ultimoTexto.contains(QStringLiteral("HOSPITAL TESTE")));
}

TEST_F(ImpressaoReceita, dataDoRodapeRecusadaNaoImprime)
{
    // With "S" the print stops to ask about the date, so each click below needs its answer queued
    // beforehand.
    parametro(QStringLiteral("imprimedatareceita"), QStringLiteral("S"));
    db::exec(db(), QStringLiteral("UPDATE EMPRESAS SET CIDADE = 'SALVADOR'"));
    Dados->Empresas->close();
    Dados->Empresas->open();
    documento({{"PAPEL", "A5"}});
    TfrImpresso& f = criaFrame();
    // Refused first: the line with the city and the document's date must not appear, although both
    // are filled.
    dialogs.expect(ui::Information, QStringLiteral("Deseja imprimir a Data"), ui::Button::No);
    f.ImpCadImpClick();
    EXPECT_FALSE(ultimoTexto.contains(QStringLiteral("SALVADOR, 09/03/2026")));
    // The same document with the other answer now prints "SALVADOR, 09/03/2026", the city from
    // EMPRESAS and the day from DATA.
    dialogs.expect(ui::Information, QStringLiteral("Deseja imprimir a Data"), ui::Button::Yes);
    f.ImpCadImpClick();
    EXPECT_TRUE(ultimoTexto.contains(QStringLiteral("SALVADOR, 09/03/2026")));
}

TEST_F(ImpressaoReceita, aEmpresaAtualVoltaDepoisDeA4EA5)
{
    // The plan's company is number 2, while the session works in company 1. The print borrows the
    // heading of company 2 and must leave the shared Empresas back on 1, because other screens
    // read the current company from it.
    empresaDoPlano(2, QStringLiteral("CLINICA DO PLANO"));
    // The check after each print means something only if the dataset starts on company 1.
    ASSERT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1);
    ajuste(QStringLiteral("imprimetituloreceita"), QStringLiteral("SIM"));
    TfrImpresso& f = criaFrame();
    for (const char* papel : {"A4", "A5"}) {
        db::exec(db(), QStringLiteral("DELETE FROM CPSIMPRESSO"));
        documento({{"PAPEL", papel}});
        f.CPSImpresso->close();
        f.CPSImpresso->open();
        f.ImpCadImpClick();
        EXPECT_TRUE(ultimoTexto.contains(QStringLiteral("CLINICA DO PLANO"))) << papel;
        EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1) << papel;
    }
}

TEST_F(ImpressaoReceita, blocoCurtoDoA4SemConvenio)
{
    // Switched on so that the test is the harder one: even then the short block shows neither the
    // plan nor the birth date.
    parametro(QStringLiteral("RM_CONVENIO"), QStringLiteral("S"));
    documento({{"PAPEL", "A4"}});
    TfrImpresso& f = criaFrame();
    parametroUsuario(QStringLiteral("SomenteNomeTituloA4"), QStringLiteral("S"));
    f.ImpCadImpClick();
    EXPECT_FALSE(ultimoTexto.contains(QStringLiteral("Convênio:")));
    EXPECT_FALSE(ultimoTexto.contains(QStringLiteral("Nasc:")));
}

TEST_F(ImpressaoReceita, blocoCompletoDoA4ComConvenio)
{
    documento({{"PAPEL", "A4"}});
    TfrImpresso& f = criaFrame();
    // The counterpart of the test above, with the same document and only the user's parameter
    // turned to "N"; RM_CONVENIO is not set here and the plan still prints.
    parametroUsuario(QStringLiteral("SomenteNomeTituloA4"), QStringLiteral("N"));
    f.ImpCadImpClick();
    EXPECT_TRUE(ultimoTexto.contains(QStringLiteral("Convênio: PLANO SAUDE")));
    EXPECT_TRUE(ultimoTexto.contains(QStringLiteral("Nasc: 01/05/1980")));
}

TEST_F(ImpressaoReceita, empresaTipo4MostraNipECidSemOCarimbo)
{
    // In this type of company the attendance's MATRICULA is printed as "Nip" and its A_CID as
    // "Cid", and the professional's name is left off the page.
    db::exec(db(), QStringLiteral("UPDATE EMPRESAS SET TIPOEMPRESA = '4'"));
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET MATRICULA = '778899', A_CID = 'J11'"));
    Dados->Empresas->close();
    Dados->Empresas->open();
    // CPS1 was changed by direct SQL, so it is positioned again for the print to see the new
    // MATRICULA and A_CID.
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
    documento({{"PAPEL", "A5"}});
    TfrImpresso& f = criaFrame();
    f.ImpCadImpClick();
    EXPECT_TRUE(ultimoTexto.contains(QStringLiteral("Nip: 778899")));
    EXPECT_TRUE(ultimoTexto.contains(QStringLiteral("Cid: J11")));
    EXPECT_FALSE(ultimoTexto.contains(QStringLiteral("DR CARLOS")));
}

TEST_F(ImpressaoReceita, retornoMarcadoComparadoComoData)
{
    // A booking in January of the next year: compared as text "mm/dd/yyyy" it would come first.
    const QDate hoje = QDate::currentDate();
    // Taken in 2026 this booking is for 01/05/2027 in month-first text, which sorts before
    // 07/10/2026 although it is the later day.
    support::insertRow(db(), "MARCACAO", {{"DATA", QDate(hoje.year() + 1, 1, 5)}, {"HORA", QTime(9, 30)},
                                          {"CODIGOPAC", kPaciente}, {"A_MEDICOS", kMedico}});
    // A visit three days in the past, for the same patient and professional: it must not be
    // offered as the return.
    support::insertRow(db(), "MARCACAO", {{"DATA", hoje.addDays(-3)}, {"HORA", QTime(8, 0)},
                                          {"CODIGOPAC", kPaciente}, {"A_MEDICOS", kMedico}});
    documento({{"PAPEL", "A4"}});
    TfrImpresso& f = criaFrame();
    f.ImpCadImpClick();
    EXPECT_TRUE(ultimoTexto.contains(QStringLiteral("Retorno marcado para ")));
    EXPECT_TRUE(ultimoTexto.contains(QDate(hoje.year() + 1, 1, 5).toString(QStringLiteral("dd/MM/yyyy")) +
                                     QStringLiteral(" às 09:30")))
        << ultimoTexto.toStdString();
    // The check box alone decides whether the line is printed; the booking is still there for the
    // second print.
    f.CheckBox10->setChecked(false);
    f.ImpCadImpClick();
    EXPECT_FALSE(ultimoTexto.contains(QStringLiteral("Retorno marcado")));
}

TEST_F(ImpressaoReceita, eachPaperHasItsOwnHeaderLabelsAndBothNameThePatientBlock)
{
    db::exec(db(), QStringLiteral("UPDATE EMPRESAS SET CIDADE = 'SALVADOR', BAIRRO = 'CENTRO', TELEFONE = '7133334444', "
                                  "EMAIL = 'contato@hosp.br', FAX = '71988887777'"));
    Dados->Empresas->close();
    Dados->Empresas->open();
    ajuste(QStringLiteral("imprimetituloreceita"), QStringLiteral("SIM"));
    // Each case lists the labels its paper must show and those that belong only to the other. A4
    // uses the dotted forms such as "Cidade..:", A5 the short ones; the number kept in FAX comes
    // out on A5 as "WhatsApp".
    const struct {
        const char* papel;
        QStringList impressas, ausentes;
    } casos[] = {
        {"A4",
         {"Cidade..: SALVADOR", "Bairro..: CENTRO", "Telefone: 7133334444", "E-mail..: contato@hosp.br", "Paciente"},
         {"Tel: ", "WhatsApp:"}},
        {"A5",
         {"Cidade: SALVADOR", "Tel: 7133334444", "E-mail: contato@hosp.br", "WhatsApp: 71988887777", "Paciente"},
         {"Cidade..:", "Telefone:", "Bairro..:"}},
    };
    TfrImpresso& f = criaFrame();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.papel);
        db::exec(db(), QStringLiteral("DELETE FROM CPSIMPRESSO"));
        documento({{"PAPEL", c.papel}});
        f.CPSImpresso->close();
        f.CPSImpresso->open();
        f.ImpCadImpClick();
        for (const QString& t : c.impressas)
            EXPECT_TRUE(ultimoTexto.contains(t)) << t.toStdString() << "\n" << ultimoTexto.toStdString();
        for (const QString& t : c.ausentes)
            EXPECT_FALSE(ultimoTexto.contains(t)) << t.toStdString();
    }
}

TEST_F(ImpressaoReceita, anUnregisteredPatientGetsNoReturnVisitOfAnotherUnregisteredOne)
{
    // Code 0 stands for no registered patient, so this booking belongs to some other person who is
    // not registered either. Compared by the code alone it would match the attendance changed just
    // below.
    support::insertRow(db(), "MARCACAO", {{"DATA", QDate::currentDate().addDays(7)}, {"HORA", QTime(9, 30)},
                                          {"CODIGOPAC", 0}, {"A_MEDICOS", kMedico}});
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET CODIGOPAC = 0 WHERE CODIGOCPS = :C"), {{"C", codigocps}});
    // The shared attendance must be read again to carry the 0 into the print.
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
    TfrImpresso& f = criaFrame();
    for (const char* papel : {"A5", "A4"}) {
        SCOPED_TRACE(papel);
        db::exec(db(), QStringLiteral("DELETE FROM CPSIMPRESSO"));
        documento({{"PAPEL", papel}});
        f.CPSImpresso->close();
        f.CPSImpresso->open();
        f.ImpCadImpClick();
        // Makes sure the page was really printed, since an empty text would also lack the return
        // line.
        EXPECT_TRUE(ultimoTexto.contains(QStringLiteral("Atesto que o paciente"))) << ultimoTexto.toStdString();
        EXPECT_FALSE(ultimoTexto.contains(QStringLiteral("Retorno marcado")));
    }
}

}  // namespace
}  // namespace impressostest
