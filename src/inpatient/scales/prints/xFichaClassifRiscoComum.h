// What the risk-classification sheets share: the attendance and its patient (read for
// the sheet's own attendance, without moving the shared datasets), the address line, the
// emergency visits of the last 30 days, the classifying nurse with the signature, one
// answer of the questionnaire, and the choice of the layout.
#pragma once

#include <QDate>
#include <QImage>
#include <QMap>
#include <QString>
#include <QVariantMap>

namespace report {
class Label;
class Picture;
}  // namespace report

// The attendance's CPS1 columns and its patient's PACIENTE columns (prefixed "PAC_").
QVariantMap AtendimentoFichaRisco(int codigocps);
// Street, number, the complement when there is one, district and city.
QString EnderecoFichaRisco(const QVariantMap& atendimento);
// The patient's captions both standard layouts print, by field name (NOME, CODIGO, NASC,
// IDADE at the attendance's date, IDENTIDADE ... ENDERECO, RESPONSAVEL, CNS, CPS).
QMap<QString, QString> CamposPacienteFichaRisco(const QVariantMap& atendimento, int codigocps);
// "Atenção paciente possui atend. de emerg nos últ 30 dias" with ",CLI-dd/mm/yyyy" per
// visit; empty without any emergency visit of the patient in the last 30 days.
QString AvisoEmergenciasFichaRisco(int codigopac, int codigocps);

// The nurse who answered the classification: "NAME / CR:" and the registration, and the
// signature when the images database holds one. Empty when nobody answered.
struct EnfermeiroFichaRisco {
    QString legenda;
    QImage assinatura;
};
EnfermeiroFichaRisco EnfermeiroClassificador(int grupo, int codigocps);
// The nurse's caption (kept when nobody answered) and the signature, shown only when
// there is one.
void MostraEnfermeiroFichaRisco(const EnfermeiroFichaRisco& e, report::Label& legenda, report::Picture& assinatura);

// The answer of a question of a group for an attendance (the chosen option's text or the
// typed one), empty when not answered.
QString RespostaFichaRisco(int codigocps, const QString& grupo, const QString& pergunta);

// The layout an installation prints: parameter FolhaClassifRisco ("ZAFT" or "LUMBRA");
// empty: Lumbra when ModeloImpClassRisco is 1, else the standard one.
enum class LayoutClassifRisco { Padrao, ZAFT, Lumbra };
LayoutClassifRisco EscolheLayoutClassifRisco();
