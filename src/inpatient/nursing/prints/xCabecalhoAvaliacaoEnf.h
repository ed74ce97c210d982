// What both pages of a printed nursing assessment share: the title band with the
// institution block, the attendance's bar code and the patient block, and the page
// footer with the user printing and the form's name.
#pragma once

#include <QDateTime>
#include <QString>

namespace db {
class DataSet;
}
namespace report {
class Band;
class Barcode;
class Label;
class Picture;
class Report;
}  // namespace report

class CabecalhoAvaliacaoEnf {
public:
    // Lays the bands out on `relatorio`; `atendente` puts "Atendente:" before the user.
    void Monta(report::Report& relatorio, const QString& formulario, bool atendente);
    // Fills them for the assessment of `codigocps` made at `datahora`, under `titulo`.
    void Preenche(int codigocps, const QDateTime& datahora, const QString& titulo);

    report::Band *Titulo = nullptr, *Rodape = nullptr;
    report::Label *w_Titulo = nullptr, *RazaoSocial = nullptr, *Endereco = nullptr, *Cidade = nullptr;
    report::Label *RotuloEmail = nullptr, *Email = nullptr, *RotuloTelefone = nullptr, *Telefone = nullptr,
                  *RotuloCNPJ = nullptr, *CNPJ = nullptr;
    report::Picture* Logo = nullptr;
    report::Barcode* CodigoBarras = nullptr;
    report::Label *Paciente = nullptr, *Atendimento = nullptr, *Leito = nullptr, *Convenio = nullptr,
                  *Idade = nullptr, *Nascimento = nullptr, *Sexo = nullptr, *CNS = nullptr, *Prontuario = nullptr;
    report::Label *Usuario = nullptr, *Formulario = nullptr;

private:
    void PreencheEmpresa();
    void PreenchePaciente(int codigocps, const QDateTime& datahora);
};

// The page title: `titulo` (front) or `titulo` + " - Verso" (back), or "Escala de
// Enfermagem" on both where the installation prints it so.
QString TituloFichaAvaliacaoEnf(const QString& titulo, bool verso);

// The query `Evol` of both pages: the assessment of parameter INDICE, owned by the caller.
db::DataSet* CriaEvolAvaliacaoEnf();
// Reopens it; false (nothing to print) when the assessment no longer exists.
bool ReabreEvolAvaliacaoEnf(db::DataSet& evol);
