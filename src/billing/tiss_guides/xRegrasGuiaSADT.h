// The payer rules of the SP/SADT guide, one set for its two layouts (3.00.01 and the older
// one), with the layout as a column where they differ: expense kinds, material groups,
// reduction factors, the access-route letter, the requesting council, the Bradesco
// credentials and the normal-hours consultation.
#pragma once

#include <QString>
#include <QTime>
#include <functional>

class QDate;

enum class LayoutSADT { Tiss030001, Antigo };

// Where an item's value goes in the guide's totals by its service type (SERVICOS.A_TIPO).
enum class DespesaSADT { Procedimentos, TaxasAlugueis, Gases, Diarias };
DespesaSADT DespesaDoTipo(const QString& aTipo);
// Items of these types print no execution line: they only count in the totals.
inline bool ImprimeLinhaSADT(const QString& aTipo) { return DespesaDoTipo(aTipo) == DespesaSADT::Procedimentos; }

// Where a material or drug goes by its group code (MATMED.A_CODAMB). The older layout has
// no OPME total: OPME counts as material there.
enum class GrupoMatMedSADT { Materiais, Medicamentos, Opme };
GrupoMatMedSADT GrupoMatMedDoCodigo(LayoutSADT layout, const QString& codamb);

// A Cassi plan's (kind 5) product code that starts with 0 takes "1" before it in the TISS 3
// layouts, "1." in the older ones with Cassi9MatMed (`cassi9`); any other as it is.
QString CodigoMatMedCassi(int tipoConvenio, const QString& codigo, bool tiss3, bool cassi9);

// The reduction or increase factor of a line (box 45 / 60) from its special-hours flag and
// access route. The older layout prints 70 % for route "1" only with CalculoViaAcessoCbhpm
// (plan kind 32 always), and leaves the box empty otherwise.
QString FatorReducaoSADT(LayoutSADT layout, int tipoConvenio, const QString& dhe, const QString& via,
                         bool calculoViaAcessoCbhpm);

// The factor of a line neither reduced nor increased, as the guides print it.
inline const QString kFatorNeutroGuia = QStringLiteral("1,00");

// The TISS letter of an access route (CPS2.VIA): "0" U, "2" M, "1", "3", "4", "5" D; any
// other route, or NaoMostraViaEmerSADT "S", none.
QString LetraViaAcesso(const QString& via, bool naoMostraVia);

// The council acronym of the requesting professional's council type (CPS1.SOLTIPO).
QString ConselhoSolicitante(const QString& solTipo);

// The consultation of the CAMED table rule: code "10101012", service type "B", or a code
// from 80000000 to 89999999 or 10000000 to 19999999.
bool ConsultaCamed(const QString& codigoamb, const QString& aTipo);

// The four consultation codes that take the specialty in their description.
bool CodigoConsultaSADT(const QString& codigoamb);

// What the Bradesco credential rules test.
struct AtendimentoCredencial {
    QString principal;   // CPS1.PRINCIPAL
    int tipo = 0;        // CPS1.CODIGOPLA
    QString item;        // CODIGOAMB of the item the rules look at
    QString cobrar;      // COBRAR of that item
};
// The first of the 24 credential parameters, in their order, whose value is not empty and
// whose condition holds; empty when none. The first row tests the principal code
// "10101012" in 3.00.01 and "00010014" in the older layout.
QString CredencialBradesco(LayoutSADT layout, const AtendimentoCredencial& atendimento,
                           const std::function<QString(const QString&)>& parametro);

// The plan's special-hours window of the normal-hours consultation rule.
struct HorarioEspecial {
    QTime normal1;   // NORMAL1: weekdays' special hours start
    QTime normal2;   // NORMAL2: and end
    QTime sabado1;   // SABADO1: Saturdays' special hours start
};
// Normal hours: the time from NORMAL2 to NORMAL1 (both included), not on a Sunday, and on
// a Saturday only before SABADO1.
bool HorarioNormalConsulta(const HorarioEspecial& horario, const QDate& data, const QTime& hora);

// The two installation switches of the fees ("S"/"N" parameter rows).
struct ChavesHonorarios {
    bool retidos = false;   // InstHonorariosRetidos: held fees ("H") out of the total
    bool zerados = false;   // InstHonorariosZerados: fee and surgery lines print zero
};
ChavesHonorarios LeChavesHonorarios();

// An item's value counts in the procedures total (items of the procedure kinds only).
bool ContaNoTotalProcedimentos(const ChavesHonorarios& chaves, int tipoConvenio, const QString& cobrar);

// The sort of the guide's items taken from the attendance record's order line through a
// fixed list ("ORDER BY CPS2.INDICE" for anything else).
QString OrdemItensSADT(const QString& linhaOrdemRegistro);
