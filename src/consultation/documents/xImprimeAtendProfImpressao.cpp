// The print of the current document on the A4 or the A5 layout, set by the workstation's
// relatorios settings.
#include "consultation/documents/xImprimeAtendProf.h"

#include <QCheckBox>
#include <QDate>
#include <QPushButton>

#include "printing/documents/xPapelImpresso.h"
#include "printing/prescriptions/xReceita2.h"
#include "printing/prescriptions/xReceitaA4.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// What this dialog reads beyond the shared settings: the header shows unless the setting
// says "NAO" (also when it is absent), and the A4's own top margin.
struct AjustesAtendProf {
    impresso::AjustesRelatorio comuns;
    bool cabecalho = true;
    int mgtopreceita = 0;
};

AjustesAtendProf lerAjustes()
{
    AjustesAtendProf a;
    a.comuns = impresso::lerAjustesRelatorio();
    if (IniUser) {
        const QString s = QStringLiteral("relatorios");
        a.cabecalho = IniUser->readString(s, QStringLiteral("imprimetituloreceita")) != QLatin1String("NAO");
        a.mgtopreceita = IniUser->readInteger(s, QStringLiteral("mgtopreceita"), 0);
    }
    return a;
}

void ajustaLayout(TReceitaDocumento& r, const AjustesAtendProf& a, int alturaCabecalho)
{
    using report::px;
    r.QRBandCabecalho->height = a.cabecalho ? px(a.comuns.mgsupreceita + alturaCabecalho) : 0;
    r.QRBandCabecalho->enabled = a.cabecalho;
    r.page.margins.left = a.comuns.mgesqreceita + 25;
    r.QRBandCarimbo->alignToBottom = impresso::ehSim(a.comuns.assinaturaembaixo);
    r.mostraPaciente = !impresso::ehNao(a.comuns.nomepacientereceita);
    r.QRBandCarimbo->height = impresso::ehNao(a.comuns.rodapedatareceita) ? 0 : px(147);
    r.QRBandCarimbo->enabled = r.QRBandCarimbo->height > 0;
}

}  // namespace WS_UNIDADE
}  // namespace

void TImprimeAtendProf::ImprimirClick()
{
    // Enabled again on every way out; a failing print reaches the error handler.
    struct Reabilita {
        QPushButton* b;
        ~Reabilita() { b->setEnabled(true); }
    } reabilita{SpeedButton1};
    SpeedButton1->setEnabled(false);
    if (!CPSImpresso->active())
        return;
    if ((CPSImpresso->state() == db::State::Edit || CPSImpresso->state() == db::State::Insert) &&
        !CPSImpresso->field(QStringLiteral("DESCRICAO")).isNull())
        CPSImpresso->post();
    if (CPSImpresso->isEmpty() || CPSImpresso->state() != db::State::Browse)
        return;
    dados_.FixaPaciente(dados_.CPS1->field(QStringLiteral("CODIGOPAC")).asString());
    if (!dados_.CPS7->active())
        dados_.CPS7->open();
    dados_.CPS7->first();
    linhaData_ = dados_.Empresas->field(QStringLiteral("CIDADE")).asString() + QStringLiteral(", ") +
                 dados_.CPS1->field(QStringLiteral("A_DATAFAT")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (CheckBox2->isChecked())
        imprimeA4();
    else
        imprimeA5();
}

void TImprimeAtendProf::imprimeA4()
{
    namespace d = WS_UNIDADE;
    if (!ReceitaA4) {
        ReceitaA4 = std::make_unique<TReceitaA4>(dados_);
        // The title band's date is the same line as the stamp's, after the layout's own.
        auto doLayout = ReceitaA4->beforePrint;
        ReceitaA4->beforePrint = [this, doLayout](report::Report& r, bool& imprime) {
            if (doLayout)
                doLayout(r, imprime);
            ReceitaA4->QRLDataTitulo->caption = linhaData_;
        };
    }
    TReceitaA4& r = *ReceitaA4;
    const d::AjustesAtendProf a = d::lerAjustes();
    r.w_Logico = false;
    d::ajustaLayout(r, a, 94);
    r.page.margins.top = a.mgtopreceita + 10;
    r.ReceitaImp->close();
    r.ReceitaImp->param(QStringLiteral("INDICE")).setValue(CPSImpresso->field(QStringLiteral("INDICE")).asInteger());
    r.QRLData->caption = linhaData_;
    r.QRLData->enabled = true;
    saida(r, CheckBox1->isChecked());
}

void TImprimeAtendProf::imprimeA5()
{
    namespace d = WS_UNIDADE;
    if (!Receita2)
        Receita2 = std::make_unique<TReceita2>(dados_);
    TReceita2& r = *Receita2;
    const d::AjustesAtendProf a = d::lerAjustes();
    // Like the A4, the A5 print of this dialog carries no return-visit line.
    r.w_Logico = false;
    d::ajustaLayout(r, a, 163);
    r.ReceitaImp->close();
    r.ReceitaImp->param(QStringLiteral("INDICE")).setValue(CPSImpresso->field(QStringLiteral("INDICE")).asInteger());
    r.QRLData->caption = linhaData_;
    r.QRLData->enabled = true;
    saida(r, CheckBox1->isChecked());
}
