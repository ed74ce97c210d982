// The pharmacy's print of a locked inpatient prescription: the patient header with the
// attendance's and the prescription's bar codes, the diet, the solutions, the medications
// (suspended ones struck out in red) and the individual stock items the prescribed kits add
// up to for a day, with the justifications of the suspensions. The rows are read once per
// print and held in memory.
#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/report/Report.h"

class TDados;

namespace impresso {
struct RotulosEmpresa;
}

namespace report {
class Barcode;
class Label;
class Memo;
class Picture;
}  // namespace report

class TFicha_PrescricaoItens : public report::Report {
public:
    explicit TFicha_PrescricaoItens(TDados& dados);
    ~TFicha_PrescricaoItens() override;

    void SelecionaPrescricao(int a_notamed);
    // Builds the document; the company and the lists are back as they were afterwards.
    const report::Document& Gera();
    void Visualiza();
    void Imprime();

    struct Linha {
        enum Tipo { Secao, Item, TituloItens, ItemIndividual } tipo = Item;
        QString texto;
        QString quantidade;
        bool suspenso = false;
        bool regua = false;   // the rule across the line's top
    };
    const std::vector<Linha>& Linhas() const { return linhas_; }
    const QStringList& Justificativas() const { return justificativas_; }

    report::Label* Titulo;          // "Prescrição Médica" / "Prescrição Odontologica"
    report::Barcode* CodigoAtendimento;
    report::Barcode* CodigoPrescricao;
    report::Label* Validade;
    report::Label *Prontuario, *Nome, *Idade, *AlaLeito, *DataHora, *Nascimento;
    report::Label *Digitador, *ImpressoPor;

private:
    void Le();
    void LeCabecalho();
    void LeDieta(int& n);
    void LeSolucoes(int& n);
    void LeMedicacoes(int& n);
    void LeItens();
    void Secao(const QString& titulo);
    void MarcaReguas(int inicio);
    void PreencheLinha();

    TDados& dados_;
    int prescricao_ = 0;
    bool titulosSecao_ = true;
    std::vector<Linha> linhas_;
    QStringList justificativas_;
    std::size_t atual_ = 0;
    report::Label* texto_ = nullptr;
    report::Label* quantidade_ = nullptr;
    report::Memo* resumo_ = nullptr;
    report::Picture* logo_ = nullptr;
    std::unique_ptr<impresso::RotulosEmpresa> empresa_;
};
