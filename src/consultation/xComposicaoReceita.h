// The composed prescription line of the "Manual" page: the phrase each presentation,
// route and posology option writes, the one-character code stored for an option, the
// readable text of the line, and what the workstation's user.ini says about the sizes
// of the receituário.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace util {
class IniFile;
}

// The option captions, in the order of their codes; the last one of each is "Outros",
// whose phrase is the text typed in the box beside the group.
const QStringList& OpcoesApresentacao();
const QStringList& OpcoesVia();
const QStringList& OpcoesPosologia();

// The phrase of option `indice` of a group (the typed text for "Outros"); empty for
// no option (-1) or one out of range.
QString FraseApresentacao(int indice, const QString& outros = {});
QString FraseVia(int indice, const QString& outros = {});
QString FrasePosologia(int indice, const QString& outros = {});

// The code an option is stored with: "0" to "9" for the first ten, "A" from the eleventh on.
QString CodigoOpcaoReceita(int indice);

// The quantity box: nothing when empty after trimming, the whole number it holds, or a
// refusal for anything else ("2,5", "x").
struct QuantidadeReceita {
    bool valida = true;
    std::optional<int> valor;
};
QuantidadeReceita LeQuantidadeReceita(const QString& texto);

// The line's text: the trimmed name, " quantity " when the quantity is above 1, then the
// three phrases, cut to the 200 characters of the column.
QString TextoItemReceita(const QString& medicamento, std::optional<int> quantidade, const QString& apresentacao,
                         const QString& via, const QString& posologia);
constexpr int TamanhoItemReceita = 200;

// The sizes the receituário takes from user.ini [relatorios] (in the report's units).
struct MedidasReceita {
    // The patient block: the labels " Paciente ", "Nome:", "Nasc:", "Idade:",
    // "- Itens Prescritos  -", the attendance key, name, birth date and age (widths), the
    // frame and the band. Collapsed, everything is of zero size.
    bool blocoPacienteRecolhido = false;
    int QRLabel26 = 75, QRLabel12 = 39, QRLabel30 = 35, QRLabel11 = 36, QRLabel1 = 146;
    int QRDBText8 = 80, QRDBText10 = 388, QRDBText14 = 105, w_Idade = 41;
    int QRShape4Altura = 65, QRShape4Largura = 493, CorpoAltura = 114;
    // The footer with date, city and professional.
    bool rodapeVisivel = true;
    int w_RodapexAltura = 147;
    // The page header with the institution.
    bool tituloVisivel = false;
    int TituloAltura = 163;
    // Page margins.
    int margemEsquerda = 10, margemSuperior = 10;
};
MedidasReceita MedidasReceitaDoIni(const util::IniFile& userIni);
