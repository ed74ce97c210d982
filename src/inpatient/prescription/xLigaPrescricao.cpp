#include "inpatient/prescription/xLigaPrescricao.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>

#include "consultation/xGanchosCPSMed.h"
#include "core/xAjudaOnline.h"
#include "data/xDados.h"
#include "data/xGanchosPrincipal.h"
#include "inpatient/prescription/xIncluirPacoteCPS6.h"
#include "inpatient/prescription/xPacote_Seleciona.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "inpatient/prescription/xCopiaNotaMed.h"
#include "inpatient/prescription/xIncPrescricao.h"
#include "inpatient/prescription/xPrescricaoModelo.h"
#include "inpatient/scales/xCad_Apache.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "inpatient/prescription/xImpressaoNotaMed.h"
#include "inpatient/prescription/xTravaPrescricao.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Modal.h"

void LigaPrescricao()
{
    // The side panel's shortcut and the menu open the form for the attendance the main
    // window loaded; the form keeps that attendance as its own.
    MesaNotaMed().Abre = [](QMdiArea& area, int codigocps) {
        const bool nova = !TCad_NotaMed::Instancia();
        TCad_NotaMed& form = TCad_NotaMed::Cria(area, *Dados);
        form.AbrePeloPrincipal(codigocps);
        return nova;
    };
    // The leaflet and the non-standard drug requests are the outpatient documents' forms.
    GanchosNotaMed& g = Ganchos_NotaMed();
    g.MostraBula = [](TCad_NotaMed& form) { form.MostraBulaClick(); };
    g.FNP = [](TCad_NotaMed& form) { form.FNPClick(); };
    g.Ajuda = [](TCad_NotaMed&) { AbreAjudaOnline(553); };
    g.Imprime = ImprimePrescricaoNotaMed;
    g.ImprimeParcial = ImprimeParcialNotaMed;
    g.Assina = AssinaPrescricaoNotaMed;
    g.ImprimeExames = ImprimeExamesNotaMed;
    g.Trava = [](TCad_NotaMed& form) { TravaPrescricao(form); };
    g.Copia = CopiaPrescricao;
    g.AplicaModelo = AplicaModeloNotaMed;
    g.GuardaModelo = GuardaModeloNotaMed;
    // "Apache": the scale's rows of this prescription, the form kept with the window.
    g.Apache = [](TCad_NotaMed& form) {
        TCad_Apache* apache = form.findChild<TCad_Apache*>(QString(), Qt::FindDirectChildrenOnly);
        if (!apache)
            apache = new TCad_Apache(&form, Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        db::DataSet& n = *form.NotaMed;
        apache->NumeroPrescricao = n.active() && !n.isEmpty() ? n.field(QStringLiteral("A_NOTAMED")).asInteger() : 0;
        apache->Mostra();
    };
    // The print locks through the same lock, without asking when the print already decided.
    TravaPrescricaoAoImprimir() = [](TCad_NotaMed& form, bool numeraItens) {
        OpcoesTrava opcoes;
        opcoes.pergunta = false;
        opcoes.numeraParte = numeraItens;
        return TravaPrescricao(form, opcoes);
    };
    AbreProdNPadrao() = [](TCad_NotaMed& form, const QString& nomegen, const QString& posologia) {
        form.PedidoNaoPadrao(nomegen, posologia);
    };
    // The desk's selectable packages: the codes ticked, none when the list was closed.
    Ganchos_CPSMed().SelecionaPacotes = [](TCad_CPSMed&) -> std::optional<QStringList> {
        db::DataSet& cps1 = *Dados->CPS1;
        const bool tem = cps1.active() && !cps1.isEmpty();
        TPacote_Seleciona dialogo(*Dados, tem ? cps1.field(QStringLiteral("CODIGOPLA")).asInteger() : 0,
                                  tem ? cps1.field(QStringLiteral("CONVENIO")).asInteger() : 0);
        dialogo.Tipo_Pesquisa = 3;
        if (ui::Modal::exec(dialogo) != QDialog::Accepted)
            return std::nullopt;
        return dialogo.Lista_PK;
    };
    // The desk's package dialog, kept with the data module and reused; the desk sets
    // neither a prescription nor the worklist numbering.
    Ganchos_CPSMed().IncluirPacoteCPS6 = [](TCad_CPSMed&, const QDate& lancamento, int) {
        static QPointer<TIncluirPacoteCPS6> dialogo;
        if (!dialogo) {
            dialogo = new TIncluirPacoteCPS6(*Dados);
            QObject::connect(Dados, &QObject::destroyed, dialogo, &QObject::deleteLater);
        }
        db::DataSet& cps1 = *Dados->CPS1;
        if (cps1.active() && !cps1.isEmpty())
            dialogo->w_Medico->setText(cps1.field(QStringLiteral("MEDRESP")).asString());
        dialogo->w_Data->setDate(lancamento);
        for (QWidget* w : std::initializer_list<QWidget*>{dialogo->w_Data, dialogo->w_Medico, dialogo->w_NomeMedico,
                                                          dialogo->LabelData, dialogo->LabelMedico})
            w->hide();
        dialogo->resize(dialogo->width(), 174);
        ui::Modal::exec(*dialogo);
    };
}
