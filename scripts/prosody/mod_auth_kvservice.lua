-- The chat server's accounts are the local service's (kvservice): a password is checked by the
-- service's own tool, which reads it from a pipe (never an argument, never logged) against the salted
-- hash the service keeps, and the service's friends stand in each roster with a mutual subscription.
-- Accounts are made and changed on the service only. Options: kvservice_tool, kvservice_db.
local new_sasl = require "util.sasl".new;
local datamanager = require "util.datamanager";

local tool = assert(module:get_option_string("kvservice_tool"), "kvservice_tool is not set");
local db = assert(module:get_option_string("kvservice_db"), "kvservice_db is not set");
local host = module.host;
local max_friends = 500;

local function quote(text)
	return "'" .. text:gsub("'", "'\\''") .. "'";
end

-- The service's names: 1 to 15 letters, digits or '_' (the chat sees them in lower case).
local function valid_name(name)
	return type(name) == "string" and #name <= 15 and name:match("^[A-Za-z0-9_]+$") ~= nil;
end

local function command(words)
	return quote(tool) .. " --db " .. quote(db) .. " " .. words;
end

-- Runs the tool with input on its standard input; whether it exited with 0.
local function succeeds(words, input)
	local pipe = io.popen(command(words) .. " >/dev/null 2>&1", "w");
	if not pipe then return false; end
	if input then pipe:write(input, "\n"); end
	return pipe:close() == true;
end

local provider = {};

function provider.test_password(username, password)
	-- The tool reads one line: a password with a line break would be checked cut.
	if not valid_name(username) or type(password) ~= "string" or password == "" or password:find("[\r\n]") then
		return nil, "Auth failed. Invalid username or password.";
	end
	if succeeds("user check " .. quote(username), password) then return true; end
	return nil, "Auth failed. Invalid username or password.";
end

function provider.user_exists(username)
	if valid_name(username) and succeeds("user exists " .. quote(username)) then return true; end
	return nil, "No such user.";
end

function provider.get_password() return nil, "Passwords stay with the service."; end
function provider.set_password() return nil, "Passwords are changed on the service."; end
function provider.create_user() return nil, "Accounts are made on the service."; end
function provider.delete_user() return nil, "Accounts are removed on the service."; end
function provider.users() return function() return nil; end; end

function provider.get_sasl_handler()
	return new_sasl(host, {
		plain_test = function(_, username, password)
			return provider.test_password(username, password), true;
		end;
	});
end

module:provides("auth", provider);

-- The user's friends on the service, at most max_friends.
local function friends(username)
	local names = {};
	if not valid_name(username) then return names; end
	local pipe = io.popen(command("user friends " .. quote(username)) .. " 2>/dev/null", "r");
	if not pipe then return names; end
	for line in pipe:lines() do
		if #names >= max_friends then break; end
		if valid_name(line) then names[#names + 1] = line; end
	end
	pipe:close();
	return names;
end

module:hook("roster-load", function(event)
	local roster = event.roster;
	for _, name in ipairs(friends(event.username)) do
		local jid = name:lower() .. "@" .. host;
		-- A contact the user keeps already stays as the user keeps it.
		if not roster[jid] then
			roster[jid] = { subscription = "both", name = name, groups = { ["Friends"] = true }, persist = false };
		end
	end
	if roster[false] then roster[false].version = true; end
end);

-- The friends come from the service each time: they are never written into the stored roster.
local function without_friends(username, store_host, store, data)
	if store_host == host and store == "roster" and type(data) == "table" then
		local kept = {};
		for jid, item in pairs(data) do
			if item.persist ~= false then kept[jid] = item; end
		end
		if kept[false] then kept[false].version = nil; end
		return username, store_host, store, kept;
	end
	return username, store_host, store, data;
end

function module.load() datamanager.add_callback(without_friends); end
function module.unload() datamanager.remove_callback(without_friends); end
