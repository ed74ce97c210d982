// The image bank's installer, called by the program's entry: the hosts' factory of the
// frame and the company form's "Imagens" tab get the real frame.
#pragma once

void LigaBancoImagens();
