// The plan summary print behind the program-wide preview of a plan's mandatory fields:
// the print, the main data module's plan dataset and the marks of its flag columns.
#pragma once

class TListaConvenio3;

void LigaListaConvenio();
void DestroiListaConvenio();
// The plan summary of the run, made at its first use and kept.
TListaConvenio3& ListaConvenio3();
