// The attendance's diagnosis chosen in the CID lookup; a treatment protocol chosen there
// also brings its drugs into the items of the current oncology record.
#include <QFrame>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "consultation/xCad_CPSMed.h"
#include "consultation/xGanchosCPSMed.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace xCad_CPSMedCID_detalhe {

// Used both as the keys of each item and as the names of the result columns by position, so the
// order must equal that of the SELECT in SpeedButton1Click.
const char* const kColunasProtocolo[] = {"DROGA", "TIPOINFUSAO", "DOSEDIARIA", "CICLO", "VIA",
                                         "OBSERVACAO", "DOSEPROTOCOLO", "MEDIDA", "TIPODROGA"};

}  // namespace xCad_CPSMedCID_detalhe

void TCad_CPSMed::criaCID()
{
    SpeedButton1 = new QPushButton(QStringLiteral("Buscar "), PanelCPS1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(QStringLiteral("Busca CID"));
    if (PanelCPS1->layout())
        PanelCPS1->layout()->addWidget(SpeedButton1);
    ui::connect(SpeedButton1, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton1Click);
}

// A plain diagnosis only fills A_CID; a protocol also adds its drugs and then posts. Once the
// attendance is in edit, each early return leaves it there unposted, for the desk to save or
// cancel.
void TCad_CPSMed::SpeedButton1Click()
{
    using namespace xCad_CPSMedCID_detalhe;
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active() || cps1.isEmpty())
        return;
    if (cps1.state() == db::State::Browse)
        cps1.edit();
    // The lookup is made on first use and kept, so the user is set again before each showing.
    if (!ConsultaCID)
        CriaConsultaCID(this);
    ConsultaCID->usuario = QString::number(dados_.UsuarioLogado());
    // Any answer other than 1 leaves A_CID as it was.
    if (ConsultaCID->ShowCid10() != 1)
        return;
    const bool protocolos = ConsultaCID->PageControl1->currentIndex() == TConsultaCID::Protocolos;
    const QString cid = ConsultaCID->CID10();
    // A plain diagnosis is stored even when empty, which clears the field, whereas a blank code on
    // the protocol page changes nothing.
    if (!protocolos) {
        cps1.field(QStringLiteral("A_CID")).setValue(cid);
        return;
    }
    if (cid.trimmed().isEmpty())
        return;
    cps1.field(QStringLiteral("A_CID")).setValue(cid);
    const int protocolo = ConsultaCID->protocolo;
    // Refusing the drugs still keeps the code just put in A_CID.
    if (!ui::Dialogs::ask(QStringLiteral("O sistema lançará os itens do protocolo na prescrição, deseja continuar?")))
        return;
    const GanchosCPSMed& g = Ganchos_CPSMed();
    // The drugs belong to an oncology record: without one nothing is added, and the
    // chosen code stays in the attendance for its save.
    const int registro = g.RegistroOncologicoAtual ? g.RegistroOncologicoAtual(*this) : 0;
    // A hook that is not installed ends like an attendance without an oncology record: registro
    // stays 0, or there is nothing to add the items with, and the same message is shown.
    if (registro <= 0 || !g.IncluiItemOncologico) {
        ui::Dialogs::information(QStringLiteral("Não existe registro oncológico neste atendimento"));
        return;
    }
    db::Statement s(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    s.setSql(QStringLiteral("SELECT DROGA, TIPOINFUSAO, DOSEDIARIA, CICLO, VIA, OBSERVACAO, DOSEPROTOCOLO, MEDIDA, "
                            "TIPODROGA FROM CIDPROT2 WHERE CODCIDPROT1 = :PROTOCOLO ORDER BY INDICE"));
    s.param(QStringLiteral("PROTOCOLO")).setValue(protocolo);
    s.execute();
    // The protocol is read to its end into this list first, so the hook starts writing only when
    // the query has no more rows to deliver.
    QList<QVariantMap> itens;
    while (s.next()) {
        QVariantMap item;
        // Pairs name and value by position: 0 is DROGA and 8 is TIPODROGA. Adding a column means
        // changing both the array and the SELECT.
        for (int i = 0; i < int(std::size(kColunasProtocolo)); ++i)
            item.insert(QString::fromLatin1(kColunasProtocolo[i]), s.value(i));
        // Ties each drug to the current oncology record; this key does not come from the protocol
        // table.
        item.insert(QStringLiteral("CPSONCO"), registro);
        itens.append(item);
    }
    for (const QVariantMap& item : itens)
        g.IncluiItemOncologico(*this, item);
    ui::Dialogs::message(ui::Warning, QStringLiteral("Protocolo inserido com sucesso!"), {ui::Button::Ok});
    // Comes after the items, so an exception from the hook leaves the attendance unposted.
    cps1.post();
}
