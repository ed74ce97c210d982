// The attendance sheets printed from the desk: the sheet of the installation's layout,
// the emergency unit's pairs, the obstetric sheet, the whole history and the anamnesis
// and evolution notes. Each sheet is made on first use and kept for the run.
#include <memory>

#include "consultation/fichas/xFicha_CPS.h"
#include "consultation/fichas/xFicha_CPSMed2.h"
#include "consultation/fichas/xFicha_CPSMed3.h"
#include "consultation/fichas/xFicha_CPSMed_UPA.h"
#include "consultation/xCad_CPSMed.h"
#include "consultation/xGanchosCPSMed.h"
#include "consultation/xLigaFichasAtendimento.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Memo.h"

namespace xCad_CPSMedFichas_detalhe {

// Each pointer stays null until fichaDaMesa fills it, so a sheet that is never asked for costs
// nothing.
struct FichasDaMesa {
    std::unique_ptr<TFicha_CPSMed2> ficha;
    std::unique_ptr<TFichasUPA> upa;
    std::unique_ptr<TFicha_CPSJq> obstetrica;
    std::unique_ptr<TFicha_CPSMed3> todos;
    std::unique_ptr<TFicha_CPSMed4> evolucao;
};

// The static is built on the first call and lives until the program ends. The sheets therefore
// keep the fields set for the previous print, and a hook has to set codigocps again before it
// shows one.
FichasDaMesa& fichasDaMesa()
{
    static FichasDaMesa f;
    return f;
}

// Makes the object on the first request and hands back the same one afterwards, so T needs a
// default constructor. The reference stays valid because nothing here resets the pointer.
template <class T>
T& fichaDaMesa(std::unique_ptr<T>& p)
{
    if (!p)
        p = std::make_unique<T>();
    return *p;
}

// Gives 0 when CPS1 is absent, closed or empty. The tests run in that order, so the field is read
// only on an open dataset with a row.
int atendimentoDaMesa(TCad_CPSMed& m)
{
    db::DataSet* cps1 = m.dados().CPS1;
    return cps1 && cps1->active() && !cps1->isEmpty() ? cps1->field(QStringLiteral("CODIGOCPS")).asInteger() : 0;
}

// The PDF comes first when a path is given, and a failed export ends the call with nothing printed
// or previewed. An empty path skips the export and goes straight to paper or preview.
void saiFicha(TFichaAtendimentoBase& f, bool direto, const QString& pdf)
{
    if (!pdf.isEmpty() && !f.ExportaPdf(pdf))
        return;
    if (direto)
        f.Imprime();
    else
        f.Visualiza();
}

}  // namespace xCad_CPSMedFichas_detalhe

void LigaFichasAtendimento()
{
    namespace d = xCad_CPSMedFichas_detalhe;
    GanchosCPSMed& g = Ganchos_CPSMed();
    g.ImprimeFichaAtendimento = [](TCad_CPSMed& m, const PedidoFichaAtendimento& pedido) {
        const int cps = d::atendimentoDaMesa(m);
        // Without a current attendance the request ends here, before any sheet is made.
        if (cps <= 0)
            return;
        d::FichasDaMesa& f = d::fichasDaMesa();
        switch (pedido.leiaute) {
        case LeiauteFicha::UPA:
        case LeiauteFicha::UPAaPareada:
            // The two emergency layouts share one object and differ by the paired flag. It takes
            // the direct flag and the PDF path itself, so saiFicha is not used, and comCabecalhos
            // is not read on this path.
            d::fichaDaMesa(f.upa).Imprime(cps, pedido.leiaute == LeiauteFicha::UPAaPareada, pedido.direto,
                                          pedido.arquivoPDF);
            return;
        default: {
            // The standard sheet; in ophthalmology mode it carries the examination's
            // paragraph in place of the physical examination.
            TFicha_CPSMed2& ficha = d::fichaDaMesa(f.ficha);
            ficha.codigocps = cps;
            // Set on each request because the sheet is reused and would otherwise keep the
            // previous choice.
            ficha.Cabecalhos(pedido.comCabecalhos);
            d::saiFicha(ficha, pedido.direto, pedido.arquivoPDF);
            return;
        }
        }
    };
    g.ImprimeFichaObstetrica = [](TCad_CPSMed& m) {
        TFicha_CPSJq& ficha = d::fichaDaMesa(d::fichasDaMesa().obstetrica);
        // With no current attendance this writes 0, which also replaces the number left by the
        // previous print.
        ficha.codigocps = d::atendimentoDaMesa(m);
        ficha.Visualiza();
    };
    g.ImprimeFichaTodos = [](TCad_CPSMed& m, const QString& historico) {
        TFicha_CPSMed3& ficha = d::fichaDaMesa(d::fichasDaMesa().todos);
        ficha.codigocps = d::atendimentoDaMesa(m);
        // The whole history goes in as one list entry, replacing the text of the previous print.
        ficha.qrmExCompl->lines = QStringList{historico};
        ficha.Visualiza();
    };
    g.ImprimeEvolucaoMedica = [](TCad_CPSMed& m, bool direto) {
        TFicha_CPSMed4& ficha = d::fichaDaMesa(d::fichasDaMesa().evolucao);
        ficha.codigocps = d::atendimentoDaMesa(m);
        db::DataSet* nota = m.CPSAMEV;
        // The note number comes from the current row of CPSAMEV and is 0 when that dataset is
        // absent, closed or empty.
        ficha.numeroNota = nota && nota->active() && !nota->isEmpty() ? nota->field(QStringLiteral("NUMERO")).asInteger() : 0;
        d::saiFicha(ficha, direto, QString());
    };
}
