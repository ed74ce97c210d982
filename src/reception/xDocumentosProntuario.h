// What the record print run ("Prontuário") and the record package for the custody service
// read alike of an attendance: its risk classification, its printed prescriptions, the
// professions with vital-sign records and their period, and the forms made for them.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>

class TFicha_Prescricao;
class TFicha_SinaisVitaes;

// The rows of a query on the billing database, its parameters bound from `valores`.
QList<QVariantList> LinhasDoFaturamento(const QString& sql, const QVariantMap& valores);

// The attendance's classification: the first answer of its record to a question that
// begins "CLASSIFICA" or is just "COR" (the chosen answer's text, else the typed one),
// with the question's group and its parent, the record's moment and its author followed
// by " / CR:" and the logged-in user's registration. Nothing when missing or blank.
struct ClassificacaoProntuario {
    QString resposta;
    int grupo = 0;
    int grupoPai = 0;
    QDateTime data;
    QString enfermeiro;
};
std::optional<ClassificacaoProntuario> ClassificacaoDoProntuario(int codigocps);

// The attendance's prescriptions flagged as printed, in their order.
QList<int> PrescricoesImpressasDoProntuario(int codigocps);
// One prescription's sheet: that prescription only, one copy, the prescriber's initials
// when the image bank has them.
std::unique_ptr<TFicha_Prescricao> PrescricaoDoProntuario(int notamed);

// The professions (EVOLUCAOENF.TIPO) with vital-sign records ("SINAIS VITAIS"), in order.
QStringList TiposComSinaisVitais(int codigocps);
// The period of the shared attendance's vital-sign sheets: its date at " 00:00" and its
// discharge date at " 23:59" ("dd/MM/yyyy"; the discharge part empty without one).
QString InicioSinaisVitaisProntuario();
QString FimSinaisVitaisProntuario();
// The vital-signs sheet of the shared attendance over that period; a stay not yet
// discharged runs to now.
std::unique_ptr<TFicha_SinaisVitaes> SinaisVitaisDoProntuario(const QString& inicio, const QString& fim);
