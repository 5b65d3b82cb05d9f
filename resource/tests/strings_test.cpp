// Strings read back through LoadStringA exactly as the code that uses them expects,
// in Windows-1252.
#include "resource_library.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace resource_tests;

namespace {

// One expected string. LoadStringA converts the stored UTF-16 to the process's ANSI code page, so
// the accented rows need a code page that places those letters where Windows-1252 does.
struct Case {
  UINT id;
  const char* text;  // Windows-1252
};

// Each row is looked up on its own, so their order is free. Placeholders such as %d and %s are
// compared unexpanded, and every \n counts: row 201 holds nine fields, of which the first and the
// third to fifth are empty. A \x escape swallows all hex digits that follow it, so an accent
// before a digit or a letter from a to f needs the literal split there. Ids such as 8653 and 11050
// are also command ids in CommandIds.h and have to move together with them.
const Case kStrings[] = {
    {200, "Quillet Marvello Cremisk"},
    {201, "\nUntitled\n\n\n\nQuillprint.Project.1\nDorvel Document\nDorvel\nDorvel Files"},
    {5548, "&Annulla Impostazioni testo\tCtrl+Z"},
    {5549, "&Ripristina Impostazioni testo\tCtrl+Y"},
    {7508, "Dimensioni carattere non valide. Inserisci un valore tra %d e %d."},
    {6609, "Le dimensioni del carattere per questo tipo di progetto sono compresi tra %d e %d Punti."},
    {6610, "Il carattere '%s' non \xE8 disponibile sul sistema. Seleziona un carattere dall'elenco dei caratteri "
           "disponibili."},
    {6620, "Error dumping the project table contents!"},
    {7894, "Sistema operativo"},
    {7903, "%s Pixel"},
    {7922, "Applicazione"},
    {7929, "S\xEC"},
    {7600, "<<Nome>>"},
    {7604, "<<Citt\xE0>>"},
    {7607, "<<Stato>>"},
    {7612, "<<Indirizzo completo>>"},
    {7618, "<<Riga 6>>"},
    {7651, "&Attiva Punti elenco"},
    {7652, "&Disattiva Punti elenco"},
    {7653, "&Attiva A capo automatico"},
    {7654, "&Disattiva A capo automatico"},
    {7712, "%f %l\n%a\n%c, %s %z"},
    {7713, "%f %l"},
    {7714, "%l %f"},
    {8653, "Find a synonym for the selected word\nThesaurus"},
    {10260, "&Annulla Sostituisci testo\tCtrl+Z"},
    {10261, "&Ripristina Sostituisci testo\tCtrl+Y"},
    {7934, "Tutte le categorie"},
    {7946, "Select a Decorative Mini-Border"},
    {10351, "Impossibile trovare il file di immagine richiesto. "},
    {13011, "L'immagine \xE8 in un formato non supportato."},
    {13016, "Impossibile importare immagine."},
    {13200, "Tutte le Categorie"},
    {10271, "Techno Normal"},
    {10273, "120"},
    {10327, "I dati richiesti non sono disponibili."},
    {11050, "Scegli un carattere\nCarattere"},
    {11051, "Scegli le dimensioni del carattere\nDimensioni carattere"},
    {11060, "Aggiungi o togli punti elenco\nPunti elenco"},
    {11062, "Attiva o disattiva A capo automatico\nA capo automatico"},
    {11064, "Top placement\nTop Placement"},
    {11067, "Full placement\nFull Placement"},
    {11069, "Set the text avoidance attributes for the selected text block\nText Avoidance"},
    {15000, "&Annulla digitazione\tCtrl+Z"},
    {15001, "&Ripristina digitazione\tCtrl+Y"},
    {15004, "&Annulla Modifica carattere\tCtrl+Z"},
    {15005, "&Ripristina Modifica carattere\tCtrl+Y"},
    {15006, "&Annulla Modifica paragrafo\tCtrl+Z"},
    {15007, "&Ripristina Modifica paragrafo\tCtrl+Y"},
    {15008, "La volpe veloce attacca il cane pigro."},
    {15009, "&Annulla Taglia\tCtrl+Z"},
    {15010, "&Ripristina Taglia\tCtrl+Y"},
    {15011, "&Annulla Cancella carattere\tCtrl+Z"},
    {15012, "&Ripristina Cancella carattere\tCtrl+Y"},
    {15013, "&Annulla Cancella testo selezionato\tCtrl+Z"},
    {15014, "&Ripristina Cancella testo selezionato\tCtrl+Y"},
    {15015, "&Annulla Spostamento testo\tCtrl+Z"},
    {15016, "&Ripristina Spostamento testo\tCtrl+Y"},
    {15017, "&Annulla Modifica indirizzo mittente\tCtrl+Z"},
    {15018, "&Ripristina Modifica indirizzo mittente\tCtrl+Y"},
    {15019, "&Annulla Inserisci virgolette\tCtrl+Z"},
    {15020, "&Ripristina Inserisci virgolette\tCtrl+Y"},
    {15023, "&Annulla Modifica Interlinea\tCtrl+Z"},
    {15024, "&Ripristina Modifica Interlinea\tCtrl+Y"},
    {15025, "&Annulla Incolla\tCtrl+Z"},
    {15026, "&Ripristina Incolla\tCtrl+Y"},
    {15028, "%f %l\n%a\n%c, %s %z"},
    {15029, "&Annulla Attributi blocco di testo\tCtrl+Z"},
    {15030, "&Ripristina Attributi blocco di testo\tCtrl+Y"},
    {15034, "Nuovo blocco di testo. Clicca due volte per aprire e iniziare a digitare."},
    {15035, "Symbol"},
};

}  // namespace

// Catches a text changed, an escape (\t, \n) lost, or an accent mangled on the way
// from the UTF-8 script through UTF-16 to Windows-1252.
TEST(ResourceStrings, EveryQuotedStringReadsBackExactly) {
  for (const Case& c : kStrings) {
    SCOPED_TRACE(c.id);
    // Zeroed for each row, so a missing string compares as empty text, not as leftover bytes. A
    // text has to stay below 256 bytes to leave room for the terminator; a longer one would be cut
    // and fail.
    char buffer[256] = {};
    int length = LoadStringA(Library(), c.id, buffer, sizeof buffer);
    // The length excludes the terminator. It catches what the next check cannot, a stray null
    // followed by more characters, because EXPECT_STREQ stops at the first null. Row 7929 must
    // give 2; its accent left as UTF-8 would give 3.
    EXPECT_EQ(length, int(std::strlen(c.text)));
    EXPECT_STREQ(buffer, c.text);
  }
}

// Catches strings placed where the text component expects none.
TEST(ResourceStrings, UnusedIdsOfTheTextBlockHaveNoString) {
  // Not cleared, because only the return value is examined. Sixteen bytes are enough: a longer
  // string would be cut but still return a nonzero length.
  char buffer[16];
  // The 15000s here are gaps between rows of kStrings, so an id given a string later has to leave
  // this list.
  for (UINT id : {15002u, 15003u, 15021u, 15022u, 15027u, 10258u}) {
    SCOPED_TRACE(id);
    // LoadStringA returns 0 both for an id without a string and for an empty one, so the two are
    // not told apart.
    EXPECT_EQ(LoadStringA(Library(), id, buffer, sizeof buffer), 0);
  }
}

