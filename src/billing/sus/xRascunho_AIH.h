// The AIH draft ("Espelho de A.I.H."): what one AIH of the shared inpatient attendance
// holds, for checking before billing: its CPSSUSAIH row of one presentation competence,
// the patient, the procedures and diagnoses, the discharge and stay, the billed procedure
// items of that competence with their professionals, the OPM items, the secondary
// diagnoses and the total. Procedures and OPM items are numbered on from 1.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

#include "platform/util/Currency.h"

#include "billing/sus/xFormularioLaudo.h"

class CabecalhoEmpresaInternacao;
class RodapeInternacao;

class TRascunho_AIH : public TFormularioLaudo {
public:
    TRascunho_AIH();
    ~TRascunho_AIH() override;

    QString apresentacao;   // MMYYYY, as CPSSUSAIH.AIH_APRES stores it
    QString tratamento;     // a treatment period of the account, or empty
    QString Enfermaria, Leito;   // the ward and bed captions the caller decided

    // The total of the last print (procedures and OPM items, each rounded to the cent).
    util::Currency Total() const { return total_; }

protected:
    void preenche() override;

private:
    // One printed line of the lists, in print order.
    enum class Tipo { CabecalhoProcedimentos, Procedimento, Observacao, CabecalhoOPM, OPM, CabecalhoCID, CID };
    struct Linha {
        Tipo tipo;
        QStringList valores;
        bool cinza = false;
    };
    void criaCabecalho();
    void criaCorpo();
    void criaListas();
    void poeAIH();
    void poePaciente();
    void poeProcedimentos();
    void poeAlta();
    void leListas();
    report::Band* lista(Tipo tipo, qreal altura, const std::vector<std::pair<qreal, qreal>>& colunas);

    CabecalhoEmpresaInternacao* empresa_ = nullptr;
    RodapeInternacao* rodape_ = nullptr;
    report::Band* cabecalho_ = nullptr;
    report::Band* linha_ = nullptr;
    QVariantMap aih_;   // the CPSSUSAIH row printed, empty when none
    std::vector<Linha> linhas_;
    std::size_t atual_ = 0;
    util::Currency total_;
};

TRascunho_AIH& Rascunho_AIH();

// "11 - Espelho AIH" of the attendance record on the shared attendance and its items:
// flags the principal item, goes to the plan's company for the print (the company found
// comes back on every way out) and prints the draft of competence `apresentacao`
// (MMYYYY) with the ward and bed the record shows (empty: those of the AIH).
void ImprimeRascunhoAIH(const QString& apresentacao, const QString& enfermaria, const QString& leito, bool direto);
// Asks the competence ("Apresentação da AIH", "nº"), proposed from the current item's
// APRESENTACAO shown as MM/YYYY, and prints its draft (ImprimeRascunhoAIH).
void RascunhoAIHDoAtendimento(const QString& enfermaria, const QString& leito, bool direto);
// Step 2 of the launcher: the item of CPS1's group and principal code gets PRINCIPAL "S",
// every other item loses it.
void MarcaItemPrincipal();
