// The solutions for venoclysis: installations with a reduced list accept only its five
// solutions, and installations that tie the volume to the solution offer only that
// solution's volumes (and fill the one there is).
#include "core/xParametros.h"
#include "inpatient/prescription/sheet/xCad_NotaMed_p.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridColumn.h"
#include "printing/xParametrosLidos.h"

namespace {
namespace WS_UNIDADE {

// One solution and the volumes it may be given in. An entry with preenche set must have a volume,
// because the change handler writes the first one.
struct VolumesSolucao {
    const char* solucao;
    QStringList volumes;
    bool preenche;   // the only volume is written; otherwise the volume is cleared
};

// The lists are static so that the pointers returned by procura stay valid after the call.
const QList<VolumesSolucao>& listaReduzida()
{
    static const QList<VolumesSolucao> l = {
        {"Fisiológico 0,9%", {"10ml", "100ml", "250ml", "500ml"}, false},
        {"Glicosada 5%", {"100ml", "250ml", "500ml"}, false},
        {"Glicosada 10%", {"500ml"}, true},
        {"Glicofisiológico", {"500ml"}, true},
        {"Ringer lactato", {"500ml"}, true},
    };
    return l;
}

// The names differ from those of the reduced list ("Glicose 5%" here, "Glicosada 5%" there), so
// the two lists cannot stand in for each other.
const QList<VolumesSolucao>& apresentacaoPorSolucao()
{
    static const QList<VolumesSolucao> l = {
        {"Cloreto de Sódio 0,9%", {"10ml", "100ml", "250ml", "500ml", "1000ml"}, false},
        {"Glicose 5%", {"100ml", "250ml", "500ml"}, false},
        {"Glicose 10%", {"500ml"}, true},
        {"Venofundin 6%", {"500ml"}, true},
        {"Glicofisiológico", {"500ml"}, true},
        {"Ringer com Lactato", {"500ml"}, true},
    };
    return l;
}

// The match is exact, including case and accents; callers trim the text first. An unknown solution
// gives nullptr.
const VolumesSolucao* procura(const QList<VolumesSolucao>& lista, const QString& solucao)
{
    for (const VolumesSolucao& v : lista)
        if (QString::fromUtf8(v.solucao) == solucao)
            return &v;
    return nullptr;
}

}  // namespace WS_UNIDADE
}  // namespace

// Attaches the rules to the SOLUCAO field, so NotaMed12 must already have its fields; without that
// field nothing is attached.
void TCad_NotaMed::RegrasSolucoes()
{
    namespace d = WS_UNIDADE;
    db::Field* solucao = NotaMed12->findField(QStringLiteral("SOLUCAO"));
    if (!solucao)
        return;
    solucao->onValidate = [](db::Field& f) {
        const QString valor = f.asString().trimmed();
        // An empty value passes, so that a solution can be erased even with the reduced list on.
        if (valor.isEmpty() || !ParametroSim("InstListaSolucoesReduzida"))
            return;
        if (!d::procura(d::listaReduzida(), valor)) {
            ui::Dialogs::information(QStringLiteral("Valor não disponivel para escolha"));
            throw db::Abort();
        }
    };
    solucao->onChange = [this](db::Field& f) {
        const QString valor = f.asString().trimmed();
        ui::GridColumn* volume = nullptr;
        for (const auto& c : d_->DBGrid10->columns())
            if (c->fieldName == QLatin1String("APRESENTACAO"))
                volume = c.get();
        // Without the volume column in the grid there is no list to fill, and the stored volume is
        // left alone too.
        if (!volume)
            return;
        db::Field& apresentacao = NotaMed12->field(QStringLiteral("APRESENTACAO"));
        // An unknown solution just empties the choices. "Glicose 10%" writes its 500ml at once,
        // while "Glicose 5%" offers three volumes and clears the old one, which may not suit the
        // new solution.
        const auto aplica = [&](const d::VolumesSolucao* v) {
            volume->pickList.clear();
            if (!v)
                return;
            volume->pickList = v->volumes;
            if (v->preenche)
                apresentacao.setValue(v->volumes.first());
            else
                apresentacao.clear();
        };
        if (ParametroSim("InstListaSolucoesReduzida"))
            aplica(d::procura(d::listaReduzida(), valor));
        if (ParametroSim("InstApresentacaoPorSolucao"))
            aplica(d::procura(d::apresentacaoPorSolucao(), valor));
    };
}
