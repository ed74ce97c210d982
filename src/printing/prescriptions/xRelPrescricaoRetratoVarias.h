// "Prescrição Médica" of every prescription of an attendance flagged as printed, one after
// the other, each on its own pages: the patient with the physician's note of the day, the
// rest, the items with the twelve schedule columns and the codes of the nurses who
// scheduled them, the prescriber's initials and the legend of those nurses.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <cstddef>
#include <vector>

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

namespace report {
class Memo;
class RichText;
}  // namespace report

// One prescription as the report prints it.
struct PrescricaoImpressa {
    QVariantMap nota;                 // NOTAMED with the attendance, patient and prescriber
    QList<QVariantMap> itens;         // rows of PRESCRICAO(a_notamed)
    QStringList legenda;              // "code - name COREN: registration", first appearance
    QString leito;                    // "Emergência", ward "," bed, or empty
    int inicio = 10;                  // the hour of the first column
};

class TRelPrescricaoRetratoVarias : public TFichaImpressa {
public:
    TRelPrescricaoRetratoVarias();

    int codigocps = 0;
    CabecalhoFicha cabecalho;
    CamposFicha campos;
    report::RichText* evolucao = nullptr;
    report::Label *repouso = nullptr, *tipo = nullptr, *descricao = nullptr, *w_Medico = nullptr, *w_Cremeb = nullptr;
    std::array<report::Label*, 12> horas{}, codigos{};
    report::Memo* ListaEnfermagem = nullptr;
    report::Picture* Assinatura = nullptr;
    RodapeFicha rodape;

    bool Carrega();
    bool Prepara() override;
    const std::vector<PrescricaoImpressa>& prescricoes() const { return prescricoes_; }

private:
    struct Linha {
        std::size_t prescricao = 0;
        int item = -1;   // -1: a prescription without items
    };
    const PrescricaoImpressa& atual() const { return prescricoes_.at(linhas_.at(atual_).prescricao); }
    std::vector<PrescricaoImpressa> prescricoes_;
    std::vector<Linha> linhas_;
    std::size_t atual_ = 0;
};

// The hour of a prescription's first column: its own when it is an hour of the day, else
// the parameter "inicioprescricao", else config.ini [prescricao] inicio (default "10").
int InicioPrescricao(const QVariant& horaInicio);
// The twelve two-hour captions from `inicio`: "10", "12", ..., "08".
QStringList HorasPrescricao(int inicio);

// The report of the attendance's printed prescriptions; nothing without any.
void ImprimePrescricaoRetratoVarias(int codigocps, bool direto);
void LiberaPrescricaoRetratoVarias();
