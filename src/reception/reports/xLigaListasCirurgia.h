// The three surgery room lists behind the surgery agenda panel's "Imprimir" buttons and
// the surgery schedule's "Marcações com Procedimentos ".
#pragma once

class TListaCirurgiaSalas;
class TListaCirurgiaSalasPaisagem;
class TRelMarcacaoCir3;

void LigaListasCirurgia();
void DestroiListasCirurgia();
// The lists of the run, each made at its first use and kept.
TListaCirurgiaSalas& ListaCirurgiaSalas();
TListaCirurgiaSalasPaisagem& ListaCirurgiaSalasPaisagem();
TRelMarcacaoCir3& RelMarcacaoCir3();
