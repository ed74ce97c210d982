// The value preparation the attendance's raw layouts share (files of EtiquetasAtendimento).
#pragma once

#include <QDate>
#include <QString>

#include "platform/devices/ImpressoraEtiqueta.h"

struct DadosEtiquetaAtendimento;
struct OpcoesEtiqueta;

namespace EtiquetasAtendimento::valores {

inline QString texto(const QString& v)
{
    return devices::PortaEtiqueta::limpaValor(v, devices::LinguagemEtiqueta::Texto);
}
inline QString zpl(const QString& v)
{
    return devices::PortaEtiqueta::limpaValor(v, devices::LinguagemEtiqueta::ZPL);
}
// dd/mm/yyyy, empty for no date.
QString data(const QDate& d);
// The age by idadecompleta: IdadeExtenso, else the whole years.
QString idade(const OpcoesEtiqueta& o, const QDate& referencia, const QDate& nascimento);
// The attendance key as the labels print it.
QString chave(const DadosEtiquetaAtendimento& d);

}  // namespace EtiquetasAtendimento::valores
