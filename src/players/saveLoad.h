#pragma once

class Prompt;
class frmPselect;
struct mdlMain;

// Reads the player file at start-up, tells the user of a file that could not be read,
// and brings the selection screen up to date.
void Save_Load(mdlMain &m, Prompt &prompt, frmPselect &screen);
