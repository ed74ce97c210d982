/*
 * Builds an attendance sheet once in the constructor and refills the same object for each
 * attendance in Preenche. The constructor lays out the bands, keeps pointers to the parts whose
 * content varies and registers the patient fields in campos under a name. Preenche writes through
 * those pointers and names, so a name given to campos.poe has to match one in the constructor's
 * table. The areas for handwriting take no data, and Preenche leaves QRMemo1 untouched.
 */
#include "printing/sheets/xFicha_CPS_OSPRIL.h"

#include <tuple>

#include "core/xParametros.h"
#include "printing/sheets/xFicha_CPSDRAZ.h"
#include "printing/sheets/xGradeFicha.h"
#include "printing/sheets/xValoresFichaPosto.h"
#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

TFicha_CPS_OSPRIL::TFicha_CPS_OSPRIL()
{
    using report::px;
    title = QStringLiteral("Ficha de Atendimento");
    const qreal w = PaginaA4Ficha();
    cabecalho = CriaCabecalhoFicha(*this, title, true);
    cabecalho.titulo->geometry.moveLeft(px(182));
    codigoBarras = cabecalho.banda->add<report::Barcode>(QRectF(px(w - 260), px(0), px(150), px(34)),
                                                         report::Symbology::Code128);
    codigoBarras->name = QStringLiteral("CodigoBarras");
    caixaBiometria = cabecalho.banda->add<report::Shape>(QRectF(px(340), px(76), px(150), px(36)), report::ShapeType::Rectangle);
    biometria = TextoFicha(cabecalho.banda, 345, 78, 140, QStringLiteral("Sem Biometria"));
    guiaBiometria = TextoFicha(cabecalho.banda, 345, 94, 140, QString(), 9, report::Bold);
    guiaBiometria->name = QStringLiteral("GuiaBiometria");

    report::Band* corpo = addBand(report::BandType::Detail, px(800));
    corpo->name = QStringLiteral("Corpo");
    CaixaFicha(corpo, 0, 0, w, 92, QStringLiteral(" Paciente "));
    const qreal m = w / 2 + 10;
    const CamposFicha::Linha linhas[] = {
        {6, 14, 35, 300, "Nome:", "NOME"},              {m + 100, 14, 55, 80, "Prontuário:", "CODIGOPAC"},
        {6, 28, 30, 70, "Nasc:", "NASC"},               {120, 28, 35, 120, "Idade:", "IDADE"},
        {m, 28, 55, 150, "Matricula:", "w_Matricula"},  {6, 42, 30, 300, "Mãe:", "MAE"},
        {m, 42, 50, 100, "Telefone:", "TELEFONE"},      {6, 56, 52, 640, "Endereço:", "ENDERECO"},
        {6, 70, 55, 250, "Convênio:", "CONVENIO"},      {m, 70, 70, 200, "Especialidade:", "ESPECIALIDADE"},
    };
    campos.campos(corpo, linhas, "NOME");
    // From here y is the running vertical position, starting just under the patient box, which is
    // 92 high. Each section moves it on, so a changed section height shifts everything placed
    // after it.
    qreal y = 98;
    TextoFicha(corpo, 0, y, 90, QStringLiteral("Classificação:"), 8, report::Bold);
    const char* cores[] = {"Azul", "Verde", "Amarelo", "Laranja", "Vermelho"};
    const QColor tons[] = {Qt::blue, Qt::green, Qt::yellow, QColor(255, 140, 0), Qt::red};
    // Box i stands at 90 + 90 * i with its caption 16 further right: Amarelo, i = 2, has its box
    // at 270 and its caption at 286. Preenche marks none of them.
    for (int i = 0; i < 5; ++i) {
        auto* q = corpo->add<report::Shape>(QRectF(px(90 + i * 90), px(y + 1), px(12), px(12)), report::ShapeType::Rectangle);
        q->brush = tons[i];
        TextoFicha(corpo, 106 + i * 90, y, 80, QString::fromLatin1(cores[i]));
    }
    TextoFicha(corpo, 560, y, w - 560, QStringLiteral("Alergias(s): (   ) SIM   (   ) NÃO"));
    y += 18;
    TextoFicha(corpo, 0, y, 200, QStringLiteral("Últimos Atendimentos:"), 8, report::Bold);
    QRMemo1 = corpo->add<report::Memo>(QRectF(0, px(y + 14), px(w), px(14)));
    QRMemo1->name = QStringLiteral("QRMemo1");
    QRMemo1->autoStretch = true;
    QRMemo1->wordWrap = true;
    // The 32 units are the caption's 14, one memo line of 14 and a gap of 4.
    y += 32;
    y = AreaManuscritaFicha(corpo, y, w, QStringLiteral("H.M.A."), 6);
    y = AreaManuscritaFicha(corpo, y, w, QStringLiteral("Resumo de Exame Físico"), 5);
    // This area is 140 narrower than the others to leave the right edge to the CID-10 caption. The
    // call has already moved y past the area, hence the step back of 50 to place that caption.
    y = AreaManuscritaFicha(corpo, y, w - 140, QStringLiteral("Suspeita Diagnostica"), 2);
    TextoFicha(corpo, w - 130, y - 50, 130, QStringLiteral("CID-10"), 8, report::Bold);
    y = AreaManuscritaFicha(corpo, y, w, QStringLiteral("Condutas"), 6);
    // The 800 given at creation is provisional; the real height is known only after the last area.
    corpo->height = px(y);

    report::Band* fim = addBand(report::BandType::Summary, px(60));
    fim->name = QStringLiteral("AssMedico");
    fim->add<report::Shape>(QRectF(px(w / 2 - 140), px(18), px(280), px(2)), report::ShapeType::HorizontalLine);
    TextoFicha(fim, w / 2 - 140, 2, 280, QStringLiteral("Ass. Médico"))->alignment = Qt::AlignHCenter;
    std::tie(w_Medico, w_Cremeb) = NomeEConselhoFicha(fim, w / 2 - 140, 22, 280);
    rodape = CriaRodapeFicha(*this, QStringLiteral("Mod. Emergência"));
}

void TFicha_CPS_OSPRIL::Preenche(const DadosFicha& d)
{
    using report::px;
    PreencheCabecalhoFicha(cabecalho, d, true);
    // Written after the shared header fill, so these two values are the ones that stay. The same
    // holds for the campos.poe calls after preenchePaciente.
    cabecalho.saida->caption = DataSaidaFicha(d);
    cabecalho.horaSaida->caption = HoraSaidaFicha(d);
    codigoBarras->text = d.cps("CODIGOCPS");
    campos.preenchePaciente(d);
    campos.poe(QStringLiteral("IDADE"), IdadeFichaPosto(d));
    campos.poe(QStringLiteral("w_Matricula"), MatriculaFicha(d));
    campos.poe(QStringLiteral("ENDERECO"), EnderecoFichaPosto(d));
    campos.poe(QStringLiteral("ESPECIALIDADE"), NomeEspecialidadeFicha(d.cps("ESPECIALIDADE")));

    // The professional: always on outpatient attendances, on the others where the
    // installation names the emergency physician.
    const ProfissionalFicha p = LeProfissionalFicha(d.atendimento.value(QStringLiteral("MEDRESP")));
    w_Medico->caption = p.nome;
    w_Cremeb->caption = p.encontrado ? ConselhoFicha(p, true, QStringLiteral(":")) : QString();
    // The captions are set either way and only their visibility changes. An empty or non-numeric
    // CODIGOPLA converts to 0 and so depends on the installation's setting.
    w_Medico->enabled = w_Cremeb->enabled = d.cps("CODIGOPLA").toInt() == 1 || SimFicha("nomemedicoemerg");

    // The biometry box of the plans that ask for it, unless the guide came from the
    // biometric reader ("100", "200").
    const QString guia = d.cps("A_GUIA");
    // Plan 12 is looked up under "CONVENIO12" and has to answer exactly "S". Guide "1001234" hides
    // the box, "2100" does not, and an empty guide shows it with no number. The title is compared
    // as it stands after the header fill.
    const bool semBiometria =
        BuscaParametroSistema(QStringLiteral("CONVENIO") + d.cps("CONVENIO"), QStringLiteral("ExibirInfoBiometria")).trimmed() ==
            QLatin1String("S") &&
        cabecalho.titulo->caption == QLatin1String("Ficha de Atendimento") && !guia.startsWith(QLatin1String("100")) &&
        !guia.startsWith(QLatin1String("200"));
    caixaBiometria->enabled = biometria->enabled = guiaBiometria->enabled = semBiometria;
    guiaBiometria->caption = guia;
    // The shown box starts at 340, so the title moves left to 110 to make room. Both positions are
    // written each time because the sheet may still hold the previous attendance's.
    cabecalho.titulo->geometry.moveLeft(px(semBiometria ? 110 : 182));
    rodape.atendente->caption = AtendenteAtualFicha();
}
