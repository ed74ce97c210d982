// The rules of the patient record's boxes, case by case.
#include <gtest/gtest.h>

#include "platform/ui/testing/QtPrinters.h"
#include "registry/PacientesRegras.h"

namespace {

// Checks the patient record's rules as plain functions, without a form or a database. Most tests
// walk a table of inputs and expected results and print the input when a row fails. The rules
// return a warning text, empty when the value is accepted, or a corrected value; the phone test
// chains both, checking the number that normalising produced.
TEST(PacientesRegras, regrasDoNome)
{
    const QString umNome = QStringLiteral("Não é possivel utilizar apenas 1 nome\rNome do paciente deve ter no mínimo 2 nomes");
    const QString abreviacao = QStringLiteral("Não é Permitida a abreviação do nome");
    const QString duplo = QStringLiteral("Não é Permitida a utilização de Espaço Duplo");
    const struct {
        const char* nome;
        QString aviso;
    } casos[] = {
        {"MARIA", umNome},
        {"  MARIA  ", umNome},
        {"MARIA DA SILVA", {}},
        {"MARIA E SILVA", {}},
        {"MARIA e SILVA", {}},
        {"MARIA J SILVA", abreviacao},
        {"MARIA J. SILVA", abreviacao},
        {"MARIA S.", abreviacao},
        {"MARIA  SILVA", duplo},
        {"JOSÉ DE ÁVILA", {}},
        {"JOAO D'AVILA", abreviacao},   // the apostrophe becomes a blank: "D" stands alone
    };
    // In this default mode a warning also stops the save, so detem must be true exactly when a
    // text is expected. A lone E passes in either case, as in MARIA E SILVA, while a lone J counts
    // as an abbreviation.
    for (const auto& c : casos) {
        const AvisoNome a = VerificaNomePaciente(QString::fromUtf8(c.nome));
        EXPECT_EQ(a.texto, c.aviso) << c.nome;
        EXPECT_EQ(a.detem, !c.aviso.isEmpty()) << c.nome;
    }
    // Editing an existing patient of a military installation only informs, except for
    // a name of one word.
    EXPECT_FALSE(VerificaNomePaciente("MARIA J SILVA", true).detem);
    // The text is still given, though it no longer stops the user.
    EXPECT_EQ(VerificaNomePaciente("MARIA J SILVA", true).texto, abreviacao);
    EXPECT_TRUE(VerificaNomePaciente("MARIA", true).detem);
}

TEST(PacientesRegras, sexoPeloPrimeiroNome)
{
    // Only the first name decides, and lower case works too: "maria souza" gives F.
    const std::pair<const char*, const char*> casos[] = {
        {"ANA SILVA", "F"}, {"DENI SOUZA", "F"}, {"JOAO SOUZA", "M"}, {"PAULO", "M"}, {"maria souza", "F"},
    };
    for (const auto& [nome, sexo] : casos)
        EXPECT_EQ(SexoPeloNome(nome), sexo) << nome;
}

TEST(PacientesRegras, titularDaOsPais)
{
    // With an empty parameter the holder's first name picks the parent: JOSE becomes the father,
    // and an empty mother turns into a single blank, while ANA SOUZA already typed is kept. "S"
    // makes the holder the mother whatever the name, "X" changes nothing, and neither does a
    // holder who is the patient himself.
    const struct {
        const char* titular;
        const char* parametro;
        const char* maeAntes;
        const char* paiAntes;
        const char* mae;
        const char* pai;
    } casos[] = {
        {"MARIA SOUZA", "", "", "", "MARIA SOUZA", " "},
        {"JOSE SOUZA", "", "", "", " ", "JOSE SOUZA"},
        {"JOSE SOUZA", "", "ANA SOUZA", "", "ANA SOUZA", "JOSE SOUZA"},
        {"JOSE SOUZA", "S", "", "PEDRO", "JOSE SOUZA", "PEDRO"},
        {"JOSE SOUZA", "X", "", "", "", ""},
        {"PACIENTE MESMO", "", "", "", "", ""},
    };
    for (const auto& c : casos) {
        // Both names are passed by reference and changed in place, so each row starts from fresh
        // copies.
        QString mae = QString::fromUtf8(c.maeAntes);
        QString pai = QString::fromUtf8(c.paiAntes);
        PaisPeloTitular(c.titular, "PACIENTE MESMO", c.parametro, mae, pai);
        EXPECT_EQ(mae, c.mae) << c.titular << " " << c.parametro;
        EXPECT_EQ(pai, c.pai) << c.titular << " " << c.parametro;
    }
}

TEST(PacientesRegras, maioresDeQuinzeAnosNaoPedemOsPais)
{
    // A fixed day keeps the ages stable. Someone born on 2011-12-15 turns 15 that day and still
    // keeps the parents; only above 15 are they cleared. An empty birth date clears nothing.
    const QDate hoje(2026, 12, 15);
    EXPECT_TRUE(LimpaPaisPelaIdade(hoje.addYears(-20), hoje));
    EXPECT_FALSE(LimpaPaisPelaIdade(hoje.addYears(-10), hoje));
    EXPECT_FALSE(LimpaPaisPelaIdade(hoje.addYears(-15), hoje));
    EXPECT_FALSE(LimpaPaisPelaIdade({}, hoje));
}

TEST(PacientesRegras, telefones)
{
    const QString aviso = QStringLiteral("Número do telefone deve ter 11 digitos");
    const struct {
        const char* digitado;
        const char* guardado;
        bool aceitoNoTelefone;
        bool aceitoNoCelular;
    } casos[] = {
        {"07133334444", "71 33334444", true, true},     // 0, area code, 8 digits
        {"71987654321", "71987654321", true, true},     // area code and 9 digits
        {"33334444", "33334444", false, true},          // 8 digits without area code
        {"071987654321", "71987654321 ", true, true},   // the 0 dropped from 12 characters
        {"7332314455", "73 32314455", true, true},      // area code and 8 digits, as typed
        {"(73) 3231-4455", "73 32314455", true, true},  // the same with its punctuation
        {"(73) 98765-4321", "73987654321", true, true}, // a cell phone with its punctuation
        {"3231-4455", "32314455", false, true},         // no area code
    };
    // The check receives the normalised number, not the typed one. 07133334444 loses its 0 and
    // gains a blank after the area code, giving "71 33334444", which is 11 characters long and
    // passes. 33334444 stays at 8, which is refused as a telephone but accepted as a cell phone.
    for (const auto& c : casos) {
        const QString n = NormalizaTelefone(c.digitado);
        EXPECT_EQ(n, c.guardado) << c.digitado;
        EXPECT_EQ(VerificaTelefone(n, false).isEmpty(), c.aceitoNoTelefone) << c.digitado;
        EXPECT_EQ(VerificaTelefone(n, true).isEmpty(), c.aceitoNoCelular) << c.digitado;
    }
    EXPECT_EQ(VerificaTelefone("33334444", false), aviso);
}

TEST(PacientesRegras, matricula)
{
    // Each quote, single or double, becomes a blank, so the length stays the same.
    EXPECT_EQ(LimpaMatricula("12'3\"4"), "12 3 4");
    EXPECT_TRUE(VerificaMatricula("898001234567890", true).isEmpty());
    // The second argument turns on the digits-only rule; with false, the same hyphenated number is
    // accepted.
    EXPECT_EQ(VerificaMatricula("8980-0123", true), "Favor digitar no campo Mat/CNS somente números");
    EXPECT_TRUE(VerificaMatricula("8980-0123", false).isEmpty());
}

}  // namespace
