// The unit price of a material or drug posted to an attendance account, for the health
// plan of the attendance, and three companions: whether the plan may be charged for the
// item, the item's Brasíndice code at a date, and its printed description.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "platform/util/Currency.h"

namespace db {
class Database;
class DataSet;
}

// Item classes (MATMED.A_CODAMB) that the price rules test.
namespace ClasseMatMed {
inline constexpr const char* Simpro = "72140046";
inline constexpr const char* SimproMateriais = "72000000";
inline constexpr const char* OrteseProtese = "72000008";
inline constexpr const char* Medicamento = "72140011";
inline constexpr const char* MedicamentoGenerico = "72000002";
}  // namespace ClasseMatMed

constexpr int kConvenioSUS = 10;   // CONVENIO.FROMCONVENIO of the SUS plans

// The current plan's columns that the price reads (a percentage is nothing when null).
struct ConvenioMatMed {
    int convenio = 0;                                // CONVENIO
    int fromConvenio = 0;                            // FROMCONVENIO, the plan's kind
    QString versaoSchema;                            // VERSAO_SCHEMA
    std::optional<util::Currency> simpro;            // SIMPRO, enabled by SIMPROX = "S"
    QString simproX;
    std::optional<util::Currency> ortProt;           // ORTPROT
    std::optional<util::Currency> pagSomentePF;      // PAG_SOMENTE_PF
    std::optional<util::Currency> somentePF;         // SOMENTEPF
    std::optional<util::Currency> indicePF;          // INDICEPF
    std::optional<util::Currency> brasindice;        // BRASINDICE
    QString pagtGenerico;                            // PAGTGENERICO = "S": generic price table

    // From the current row of the plan dataset (Dados.Convenio).
    static ConvenioMatMed de(db::DataSet& convenio);
};

// The item's columns that the price reads.
struct ItemMatMed {
    int codigoMM = 0;        // CODIGOMM
    QString classe;          // A_CODAMB
    QString somentePF;       // SOMENTEPF
    QString usoRestrito;     // USORESTRITO
    QString usoRestrito1;    // USORESTRITO1

    // From the current row of the material dataset (Dados.MatMed).
    static ItemMatMed de(db::DataSet& matMed);
};

// What the price needs of the main data module. The main data module implements it over
// its datasets (`Convenio`, `MatMed` through `MudaMatMed`) and parameter readers.
class FontePrecoMatMed {
public:
    virtual ~FontePrecoMatMed() = default;
    virtual db::Database& bancoPrincipal() = 0;
    virtual db::Database& bancoEstoque() = 0;
    // The plan on which Dados.Convenio stands (the caller positions it first).
    virtual ConvenioMatMed convenioAtual() = 0;
    // Positions Dados.MatMed on the item (reopening it when it stands on another) and
    // returns the item's row.
    virtual ItemMatMed posicionaMatMed(int codigoMM) = 0;
    // Dados.CustoMatMedSUS: the running program's "CustoMatMedSUS", "N" when empty.
    virtual QString custoMatMedSUS() = 0;
    // A per-plan parameter: system code "CONVENIO" + the plan's code.
    virtual QString parametroConvenio(int convenio, const QString& chave) = 0;
};

// Unit price of the item for the current plan at the date, to the cent (halves to
// even). Leaves Dados.MatMed on the item. An item blocked for the plan shows "Material
// bloqueado para cobrança para esse convênio" and throws db::Abort.
util::Currency PrecoMatMedConvenio(FontePrecoMatMed& fonte, int codigoMM, const QDate& data);

// "S" chargeable, "N" not chargeable, "B" blocked, for the current plan.
void SituacaoMatMedConvenio(FontePrecoMatMed& fonte, int codigoMM, QString& situacao);

// The Brasíndice code of the item's latest price row dated on or before the date; empty
// when that row has none; `codigo` unchanged when there is no row.
void BrasindiceMatMed(db::Database& banco, int codigoMM, QString& codigo, const QDate& data);

// The item's description for prints: the drug guide's item and presentation, else the
// item's name; with laboratory "S" the laboratory after a blank, with TISS "S"
// " Cod. TISS:" and the item's TISS code. Empty when the item does not exist.
QString NomeBrasindice(db::Database& banco, int codigoMM, const QString& comLaboratorio, const QString& comTISS);
