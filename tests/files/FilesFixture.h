// The files tests' fixture: their own empty "/Res/" and "/Home/" folders.
#pragma once
#include "FolderFixture.h"
#include "HeadlessGame.h"
#include "host/Host.h"

// Every files test runs in its own folders.
class FilesTest : public kvtest::FolderFixture {};
