// What the appointment book's A4 sheets share: the company heading (logo, corporate name,
// CNPJ, address, "Cidade..:" city/state, phone, e-mail, the sheet's title, print date and
// time) and the footer (print time and date, page, the caller's label, the attendant or
// the user, the form's name).
#pragma once

#include <QString>

namespace db {
class DataSet;
}
namespace report {
class Band;
class Label;
class Report;
}  // namespace report

// The usable width of the sheets: A4 less 10 mm left and 8 mm right.
inline constexpr double kLarguraFichaMarcacao = 192;

struct CabecalhoFichaMarcacao {
    report::Band* banda = nullptr;
    report::Label *RazaoSocial = nullptr, *CNPJ = nullptr, *Endereco = nullptr, *w_Cidade = nullptr,
                  *Telefone = nullptr, *Email = nullptr, *Titulo = nullptr;
};
// The page header of `r`, filled from the current company at each print.
CabecalhoFichaMarcacao CriaCabecalhoFichaMarcacao(report::Report& r, const QString& titulo);

struct RodapeFichaMarcacao {
    report::Label *w_Rodape1 = nullptr, *w_Rodape2 = nullptr, *Usuario = nullptr;
};
// The page footer of `r`; `atendente` prints "Atendente:" with the user's short name
// (else the full name), otherwise the user's full name.
RodapeFichaMarcacao CriaRodapeFichaMarcacao(report::Report& r, const QString& formulario, bool atendente);

// The framed " Paciente " block of a sheet with its first rows (name, patient key, insured
// holder, phone of the shared patient); the sheet adds its own rows with the helpers.
class PainelPacienteFicha {
public:
    PainelPacienteFicha(report::Band& banda, double altura);
    void rotulo(double x, double y, double w, const char* texto) const;
    void dado(double x, double y, double w, const char* campo, const QString& mascara = {}) const;
    report::Label* valor(double x, double y, double w) const;

private:
    report::Band& banda_;
};

// A field of the current row as text; empty when the dataset is closed, empty or lacks it.
QString CampoFichaMarcacao(db::DataSet* d, const char* nome);
