/*
 * Sets up a ten-item scale on the shared TEscala form, where each item is a radio group tied to a
 * column and each choice carries its points. The constructor declares the items, adds a calculated
 * total over them, shows that total on the form and in the list, and puts the instructions under
 * the list. Storage and navigation are left to the base class.
 */
#include "inpatient/scales/xBARTHEL.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"

TBARTHEL::TBARTHEL(QWidget* parent, db::Database* banco, db::Transaction* transacao)
    : TEscala(11, QStringLiteral("BARTHEL"), QStringLiteral("Escala de Bathel"), parent, banco, transacao)
{
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    // Each entry gives the group's object name, its caption, its column and the choices with their
    // points. The highest choices add up to 100: 10 + 5 + 5 + 10 + 10 + 10 + 10 + 15 + 15 + 10.
    // Changing the points of a choice also changes the totals shown for old records, because the
    // sum is worked out again on display.
    DefineItens(
        {{s("rgAlimentacao"), s(" ALIMENTAÇÃO "), s("OPCAO01"),
          {{s("incapacitado"), 0}, {s("precisa de ajuda para cortar, passar manteiga, etc, ou dieta modificada "), 5},
           {s("independente"), 10}}},
         {s("rgBanho"), s(" BANHO "), s("OPCAO02"), {{s("dependente"), 0}, {s("independente(ou no chuveiro)"), 5}}},
         {s("rgRotina"), s(" ATIVIDADES ROTINEIRAS "), s("OPCAO03"),
          {{s("precisa de ajuda com a higiene pessoal"), 0}, {s("independente rosto/cabelo/dentes/barbear"), 5}}},
         {s("rgVestir"), s(" VESTIR-SE "), s("OPCAO04"),
          {{s("dependente"), 0}, {s("precisa de ajuda mas consegue fazer uma parte sozinho"), 5},
           {s("independente (incluindo botões, zipers, laços, etc.)"), 10}}},
         {s("rgIntestino"), s(" INTESTINO "), s("OPCAO05"),
          {{s("incontinente(necessidade deenemas)"), 0}, {s("acidente ocasional"), 5}, {s("continente"), 10}}},
         {s("rgUrinario"), s(" SISTEMA URINÁRIO "), s("OPCAO06"),
          {{s("incontinente, ou cateterizado e incapaz de manejo"), 0}, {s("acidente ocasional"), 5},
           {s("continente"), 10}}},
         {s("rgToilet"), s(" USO DO TOILET "), s("OPCAO07"),
          {{s("dependente"), 0}, {s("precisa de alguma ajudaparcial"), 5}, {s("independente(pentear-se, limpar-se)"), 10}}},
         {s("rgTransferencia"), s(" TRANSFERÊNCIA  (DA CAMA PARA A CADEIRA E VICE VERSA) "), s("OPCAO08"),
          {{s("incapacitado, sem equilíbrio para ficar sentado"), 0},
           {s("muita ajuda (uma ou duas pessoas, física), pode sentar"), 5}, {s("pouca ajuda (verbal ou física)"), 10},
           {s("independente"), 15}}},
         {s("rgMobilidade"), s("MOBILIDADE (EMSUPERFICIESPLANAS)"), s("OPCAO09"),
          {{s("imóvel ou< 50 metros"), 0}, {s("cadeira de rodasindependente, incluindo esquinas,> 50 metros"), 5},
           {s("caminha com a ajuda de uma pessoa(verbal ou física) > 50 metros"), 10},
           {s("independente (maspode precisar de alguma ajuda; como exemplo, bengala) > 50 metros"), 15}}},
         {s("rgEscadas"), s(" ESCADAS "), s("OPCAO10"),
          {{s("incapacitado"), 0}, {s("precisa de ajuda (verbal, física, ou ser carregado)"), 5},
           {s("independente"), 10}}}},
        Pontuacao::Escolha, 0, 2);
    // The total is not stored: it is computed from the items wherever it is shown.
    ProtocolosMedicos->addField(QStringLiteral("TOTAL"), db::FieldType::Integer, 0, db::FieldKind::Calculated)
        .displayLabel = QStringLiteral("Resultado");
    // The handler already in place is copied before being replaced and is called first from the
    // new one; without this, whatever it calculates would be lost.
    const auto classes = ProtocolosMedicos->onCalcFields;
    ProtocolosMedicos->onCalcFields = [this, classes](db::DataSet& ds) {
        if (classes)
            classes(ds);
        int total = 0;
        // The sum reads each group's column in the record being calculated and not the button on
        // screen, so it also holds for the other rows of the list. An item without a value counts
        // 0, the same as its lowest choice: answers worth 10, 5 and 15 with the rest blank give
        // 30.
        for (ui::DBRadioGroup* item : Itens)
            total += ValorItem(ds.field(item->dataField())).value_or(0);
        ds.field(QStringLiteral("TOTAL")).setValue(total);
    };
    Resultado->bind(XProtocolosMedicos, QStringLiteral("TOTAL"));
    // The list shows the calculated column, so each row gets its total from the handler above.
    DefineColunas({QStringLiteral("TOTAL")});
    cancelaMostraLista = false;
    // The instructions go at the end of the list page, and are left out if that page does not have
    // a vertical box layout.
    if (auto* lista = qobject_cast<QVBoxLayout*>(TabSheet2->layout())) {
        auto* orientacoes = new QLabel(
            s("Orientações:\n"
              "1. O índice deve ser usado como um registro do que o paciente faz, não como um registro do que o "
              "paciente se lembra de ter feito.\n"
              "2. O objetivo é estabelecer o grau de independência de qualquer ajuda, física ou verbal.\n"
              "3. As perguntas podem ser lidas para o paciente; um amigo ou parente pode responder por um paciente "
              "incapaz de fazê-lo.\n"
              "4. As respostas devem se referir às últimas 48 horas, ou a períodos maiores quando o caso pedir."),
            TabSheet2);
        orientacoes->setObjectName(QStringLiteral("Orientacoes"));
        orientacoes->setWordWrap(true);
        lista->addWidget(orientacoes);
    }
}
