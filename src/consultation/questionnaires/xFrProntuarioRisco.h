// The record frame at work on a risk classification: the answers copied into the
// attendance header (vital signs, flags, the risk colour), the measurements charged to a
// SUS account, the call to the classification panel, the patient who gave up, the
// Glasgow scale, the sheet and the advanced signature. LigaModoRisco gives a frame these
// steps; the scale and the sheets belong to the clinical scales, reached through
// Ganchos_RiscoFrame().
#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class TFrProntuarios;
namespace report {
class Report;
}

// The measurements a copied answer charges.
enum class AfericaoRisco { Glicemia, PressaoArterial, Peso, Temperatura };

// What one answer writes into the attendance header: columns and values, and the
// measurements to charge. `atual` holds the header's stored HGT, TA2, FR and CORONAVIRUS.
struct CopiaRisco {
    QList<QPair<QString, QVariant>> colunas;
    QList<AfericaoRisco> afericoes;
};
CopiaRisco CopiaRespostaRisco(const QString& pergunta, const QString& resposta, const QVariantMap& atual);
// The blood pressure as the header keeps it: two numbers apart by blanks only are joined
// with "x"; any other answer loses its first two blanks.
QString TextoPressaoRisco(const QString& resposta);
// The class an answer of a classification section sets ("VERMELHO" O ... "AZUL" Z), when
// it differs from the stored one; nothing outside such a section or for another answer.
std::optional<QString> ClasseRespostaRisco(const QString& secao, const QString& resposta, const QString& atual);

// The sheet the frame prints, in the installation's layout.
struct PedidoFichaRiscoFrame {
    double Cps = 0;
    int GrupoPai = 0;
    QString wData, wHora, wEnfermeiro;
};

struct GanchosRiscoFrame {
    // The Glasgow scale of the attendance, modal.
    std::function<void(int codigocps)> MostraGlasgow;
    // The classification sheet, previewed.
    std::function<void(const PedidoFichaRiscoFrame&)> ImprimeFicha;
    // The same sheet prepared for the attendance's record package, which keeps it.
    std::function<std::unique_ptr<report::Report>(const PedidoFichaRiscoFrame&)> FichaDoPacote;
};
GanchosRiscoFrame& Ganchos_RiscoFrame();

// The frame's risk-classification steps (ModoRiscoPassos) and its buttons' state.
void LigaModoRisco(TFrProntuarios& frame);
